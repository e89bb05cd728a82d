#include "e2e/dispositivos_real.h"

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"

DispositivosPago DispositivosPagoReales(InstalacionReal& inst,
                                        const std::vector<std::string>& pinpad) {
  inst.Sql(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('CAJON_AUTOMATICO', "
      "'Cajon automatico', 'S'), ('PAGO_TARJETAS', 'Pago con tarjeta', 'S')");
  ParametroLocal(inst, "CAJON_RUTA", "C:\\cash");
  ParametroLocal(inst, "CAJON_RUTA_RESULT", "C:\\cash\\resp");
  ParametroLocal(inst, "TARJETA_RUTA", "C:\\tarjetas\\envio");
  ParametroLocal(inst, "TARJETA_RUTA_RESULT", "C:\\tarjetas\\recep");
  const std::string c = inst.carpeta() + "/unidades/c";
  for (const char* carpeta : {"/cash/resp", "/TARJETAS/ENVIO", "/TARJETAS/RECEP"}) {
    std::filesystem::create_directories(c + carpeta);
  }
  std::vector<std::string> argv{ZOV_PROGRAMA_ZOVPINPAD, c + "/TARJETAS/ENVIO",
                                c + "/TARJETAS/RECEP", "--segundos", "120"};
  argv.insert(argv.end(), pinpad.begin(), pinpad.end());
  return {
      c,
      ProcesoHijo({ZOV_PROGRAMA_ZOVCAJON, c + "/cash", c + "/cash/resp", "1", "--segundos", "120"}),
      ProcesoHijo(argv)};
}
