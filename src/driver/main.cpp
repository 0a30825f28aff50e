#include "driver/velqor.h"

int main(int argc, char** argv) { return NDriver::ifnVelqor(argc, argv); }
