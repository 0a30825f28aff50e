#include "web/web.h"

namespace NWeb {

namespace {

TRasterDruck pfnRegistrierterRasterDruck = nullptr;

}  // namespace

void vfnRasterDruckSetzen(TRasterDruck pfnDruck) { pfnRegistrierterRasterDruck = pfnDruck; }

TRasterDruck pfnRasterDruck() { return pfnRegistrierterRasterDruck; }

int ifnWebPhase(const NBasis::SQuelltext& /*quelle*/, NVelqor::TObjektVektor& /*vcObjekte*/,
                std::vector<std::string>& /*vcWebZeilen*/) {
  return 1;
}

}  // namespace NWeb
