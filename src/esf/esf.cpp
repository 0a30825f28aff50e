#include "esf/esf.h"

namespace NEsf {

int ifnImportPhase(const NBasis::SQuelltext& /*quelle*/, NVelqor::TObjektVektor& /*vcObjekte*/,
                   std::vector<unsigned>& /*vcImport*/, std::string& /*stAdressTabelle*/,
                   TAdressTabelle /*pfnTabelle*/) {
  return 1;
}

}  // namespace NEsf
