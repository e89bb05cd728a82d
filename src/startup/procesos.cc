/*
 * Starts and stops the outside programs of the installation. The three recycler starters differ
 * only in the program name they pass to one shared routine, and they are installed as callbacks
 * for the start-up to call. Stopping goes two ways: ending a process by name, or leaving a request
 * file for the driver to read. Failures while starting or stopping are logged or swallowed here,
 * so the caller goes on.
 */
#include "startup/procesos.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "masterdata/cajon_automatico.h"
#include "platform/database.h"

namespace {

// The third recycler's driver program, in the program folder.
constexpr char kDriverGlory[] = "estrixglory.exe";

// The driver reads its requests a while after it starts.
constexpr int64_t kEsperaArranqueDriverMs = 3000;

void ArrancaDriverCajon(Programa& p, const std::string& programa) {
  AjustesDispositivosGlobales& ajustes = p.Parte<AjustesDispositivosGlobales>();
  try {
    // A driver already running returns before the wait, and CajonAutomaticoActivo stays as it was.
    if (p.Procesos().IsRunning(programa)) return;
    const std::string ruta = RutaAplicacion(p) + "\\" + programa;
    if (ExisteFichero(p, ruta).empty()) {
      EscribeLog(p, "No se ha podido arrancar el control del cajon en " + ruta);
      // With this flag off, FrmSalir::Apagar does not offer to stop the driver.
      ajustes.CajonAutomaticoActivo = false;
      return;
    }
    p.Procesos().Start({p.Rutas().ToHost(ruta)}, p.CarpetaPrograma());
    p.Reloj().Sleep(kEsperaArranqueDriverMs);
  } catch (const std::exception& e) {
    ajustes.CajonAutomaticoActivo = false;
    EscribeLog(p, DescripcionError(e));
  }
}

std::string TextoProceso(const platform::Variant& valor) {
  // A database NULL and an unset value both become empty text, so the tests on the columns need
  // only compare strings.
  return valor.IsNull() || valor.IsEmpty() ? std::string() : valor.AsText();
}

}  // namespace

void MatarProceso(Programa& p, const std::string& nombre) {
  IgnoraError([&] { p.Procesos().EndByName(nombre); });
}

void ArrancarControlCashlogic(Programa& p) { ArrancaDriverCajon(p, kDriverCashlogic); }
void ArrancarControlCashguard(Programa& p) { ArrancaDriverCajon(p, kDriverCashguard); }
void ArrancarControlGlory(Programa& p) { ArrancaDriverCajon(p, kDriverGlory); }

void InstalaArranqueDriversCajon(Programa& p) {
  ArranqueDriversCajon& drivers = p.Parte<ArranqueDriversCajon>();
  // The lambdas hold p by reference, so p must outlive these entries.
  drivers.ArrancarControlCashlogic = [&p] { ArrancarControlCashlogic(p); };
  drivers.ArrancarControlCashguard = [&p] { ArrancarControlCashguard(p); };
  drivers.ArrancarControlGlory = [&p] { ArrancarControlGlory(p); };
}

void EnviaSalidaDriverCajon(Programa& p, const std::string& peticion) {
  IgnoraError([&] {
    const std::string& carpeta = p.Parte<AjustesDispositivos>().CajonRuta;
    std::error_code ec;
    std::filesystem::create_directories(p.Rutas().ToHost(carpeta), ec);
    const std::string& tipo = p.Parte<AjustesDispositivosGlobales>().CajonTipo;
    // The folder has been requested by now even for type "1", which gets no request file.
    if (tipo == "1") return;
    // Type "3" gives X_muerete.txt whatever peticion holds; type "2" with peticion "010224_180000"
    // gives X010224_180000.txt.
    const bool muerete = tipo == "3" || tipo == "4" || tipo == "5" || tipo == "6";
    AnadeLineaFichero(p, "1", carpeta + "\\X" + (muerete ? "_muerete" : peticion) + ".txt");
  });
}

void BorraPuertosVirtuales(Programa& p) {
  ConRegistro(p, "BorraPuertosVirtuales ", [&] {
    platform::Recordset rs =
        DE(p).Connection2().Execute("SELECT OrdenadorRemoto, PuertoVirtual FROM IMPRESORASCOCINA");
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string remoto = TextoProceso(rs["OrdenadorRemoto"]);
      const std::string puerto = TextoProceso(rs["PuertoVirtual"]);
      if (remoto.empty() || remoto == "-" || puerto == "-") continue;
      // Linux maps no printer ports, so there is nothing to release.
      EscribeLog(p, "NET USE " + puerto + " /delete: sin puerto asignado que liberar");
    }
  });
}
