#include "startup/servicios_apagado.h"

#include <fstream>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/error.h"
#include "startup/procesos.h"

namespace {

// Writes one blank line as the whole file.
bool EscribeLineaEnBlanco(Programa& p, const std::string& ruta) {
  std::ofstream f(p.Rutas().ToHost(ruta), std::ios::binary | std::ios::trunc);
  f << "\r\n";
  f.close();
  return static_cast<bool>(f);
}

}  // namespace

void PararGeneradorQr(Programa& p) {
  const std::string carpeta = RutaAplicacion(p) + "\\qr\\";
  bool escritos = EscribeLineaEnBlanco(p, carpeta + "muere.qr");
  escritos = EscribeLineaEnBlanco(p, carpeta + "muere.te") && escritos;
  if (!escritos) platform::Raise(platform::kPathFileAccessError);
}

void FicharSalidaCierreCaja(Programa& p) {
  ConRegistro(p, "FicharSalidaCierreCaja: ", [&] {
    platform::Connection& c = DE(p).Connection1();
    if (c.State() != 1) ConectarBaseDatos(p, "");
    if (c.Execute("SELECT COUNT(*) AS Pendientes FROM VentasSinZeta")["Pendientes"].AsInt() > 0) {
      return;
    }
    // Still clocked in: the operator's last row is a clock-in.
    platform::Recordset rs = c.Execute(
        "SELECT Operador FROM Fichajes WHERE Tipo = 'E' AND Id IN "
        "(SELECT MAX(Id) FROM Fichajes GROUP BY Operador) ORDER BY Operador");
    std::vector<std::string> dentro;
    for (; !rs.Eof(); rs.MoveNext()) dentro.push_back(rs["Operador"].AsText());
    rs.Close();
    for (const std::string& operador : dentro) {
      c.Execute("INSERT INTO Fichajes (Operador, Fecha, Tipo, Motivo) VALUES (?, ?, 'S', ?)",
                {operador, p.Reloj().Now(), "Salida al cerrar caja"});
    }
  });
}

void CierraCamaras(Programa& p) {
  switch (p.Parte<AjustesDispositivosGlobales>().CamaraSegurTipo) {
    case 2:
    case 4:
      return;
    case 3:
      MatarProceso(p, "Vantrel.exe");
      MatarProceso(p, "VantrelFunciones.exe");
      return;
    default: {
      MatarProceso(p, "Vantrel.exe");
      ConexionRegistrada& conexion = p.Parte<InterruptoresServicios>().ConexionCamaras;
      if (conexion.State && conexion.State() == 1) conexion.Close();
      return;
    }
  }
}
