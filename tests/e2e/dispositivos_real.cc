#include "e2e/dispositivos_real.h"

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"

std::string TerminalTarjetasReal(InstalacionReal& inst) {
  inst.Sql(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('PAGO_TARJETAS', 'Pago con "
      "tarjeta', 'S')");
  ParametroLocal(inst, "TARJETA_RUTA", "C:\\tarjetas\\envio");
  ParametroLocal(inst, "TARJETA_RUTA_RESULT", "C:\\tarjetas\\recep");
  const std::string c = inst.carpeta() + "/unidades/c";
  // Upper case on disk, though the parameters above spell the path in lower case; PinpadReal
  // repeats this spelling, so change both together.
  for (const char* carpeta : {"/TARJETAS/ENVIO", "/TARJETAS/RECEP"}) {
    std::filesystem::create_directories(c + carpeta);
  }
  return c;
}

std::string TerminalTarjetasDeMesa14(InstalacionReal& inst) {
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  // Both waits are in milliseconds.
  inst.Ajusta("BarridoTarjetasMs", "1000");
  inst.Ajusta("EsperaTerminalTarjetasMs", "2000");
  return TerminalTarjetasReal(inst);
}

ProcesoHijo PinpadReal(const std::string& unidad, int segundos,
                       const std::vector<std::string>& opciones) {
  std::vector<std::string> argv{ZOV_PROGRAMA_ZOVPINPAD, unidad + "/TARJETAS/ENVIO",
                                unidad + "/TARJETAS/RECEP", "--segundos", std::to_string(segundos)};
  // The options follow the fixed arguments, so "--ko" lands after the seconds.
  argv.insert(argv.end(), opciones.begin(), opciones.end());
  return ProcesoHijo(argv);
}

DispositivosPago DispositivosPagoReales(InstalacionReal& inst,
                                        const std::vector<std::string>& pinpad) {
  inst.Sql(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('CAJON_AUTOMATICO', "
      "'Cajon automatico', 'S')");
  ParametroLocal(inst, "CAJON_RUTA", "C:\\cash");
  ParametroLocal(inst, "CAJON_RUTA_RESULT", "C:\\cash\\resp");
  const std::string c = TerminalTarjetasReal(inst);
  std::filesystem::create_directories(c + "/cash/resp");
  return {
      c,
      ProcesoHijo({ZOV_PROGRAMA_ZOVCAJON, c + "/cash", c + "/cash/resp", "1", "--segundos", "120"}),
      PinpadReal(c, 120, pinpad)};
}
