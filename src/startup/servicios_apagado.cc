/*
 * Carries out end-of-day jobs: asks the QR programs to stop through request files, clocks out
 * operators still in, and shuts down the camera side. The jobs treat failure differently: the
 * first gives up silently, the second logs it, and the third lets an error from closing the
 * connection reach its caller.
 */
#include "startup/servicios_apagado.h"

#include <cstdio>
#include <filesystem>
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

void PararGeneradorQr(Programa& p) {
  for (const char* nombre : {"\\qr\\muere.qr", "\\qr\\muere.te"}) {
    const std::string ruta = p.Rutas().ToHost(RutaAplicacion(p) + nombre);
    // "x": created here or not at all, so an earlier request is never
    // overwritten, not even by a writer racing this one.
    std::FILE* f = std::fopen(ruta.c_str(), "wbx");
    if (f == nullptr) {
      std::error_code error;
      // The exclusive open also fails when the file exists; that request already stands, so the
      // loop goes on to the next name. Any other failure ends the job.
      if (std::filesystem::exists(ruta, error)) continue;
      return;
    }
    const bool escrito = std::fputs(" \r\n", f) >= 0;
    // fclose comes first in the test so that the file is closed even after a failed write.
    if (std::fclose(f) != 0 || !escrito) return;
  }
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
    // The operators are collected and the recordset closed before the inserts add rows to the
    // table being read.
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
      // State is tested before it is called because it stays empty until a connection is
      // registered.
      if (conexion.State && conexion.State() == 1) conexion.Close();
      return;
    }
  }
}
