// The backup copies of the shutdown form: the server backup and the copy
// jobs of CopiasSeguridad.
//
// The final text of Label2 tells the truth about the copies: "Copia de
// seguridad Completada con exito" only when everything was copied. A
// failed server backup ends with "Error en la copia de seguridad", a
// carriage return and the server's error (also when there are no jobs); a
// job that failed (a file not copied, a source folder missing, the copying
// routine stopped) ends with the job loop's failure text, "La Copia de
// seguridad ha fallado al ", the share of jobs done without failure, " %",
// a carriage return and the first failure.

#include <string>
#include <vector>

#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/emergencia_sql.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/recupera_conexion.h"
#include "platform/database_text.h"
#include "platform/regional.h"
#include "startup/apagar.h"
#include "startup/copias.h"

namespace {

constexpr int64_t kPausaEntreTrabajosMs = 500;

struct Trabajo {
  std::string Origen;
  std::string Destino;
};

std::string Texto(const platform::Variant& valor) {
  return valor.IsNull() || valor.IsEmpty() ? std::string() : valor.AsText();
}

// The share of jobs finished, as the runtime writes a number.
std::string Porcentaje(int hechos, int total) {
  if (total <= 0) return "0";
  return platform::CStr(RedondeaImporte(static_cast<double>(hechos) / total * 100));
}

}  // namespace

std::string PrefijoDia(Programa& p) {
  return platform::Left(platform::FormatDate(p.Reloj().Now(), "DDDD"), 4);
}

std::string RaizShadow(Programa& p) { return RaizUnidadLocal(p) + "shadow"; }

std::string CarpetaShadowDia(Programa& p) { return RaizShadow(p) + "\\" + PrefijoDia(p); }

int PosicionUltimaBarra(const std::string& ruta) {
  const size_t barra = ruta.find_last_of("\\/");
  if (barra == std::string::npos) return 0;
  return platform::Len(std::string_view(ruta).substr(0, barra + 1));
}

std::string FrmApagar::CopiaSeguridadSqlServer() {
  error_servidor_.clear();
  if (!p_.Nucleo().EsSqlServer) return "";
  const std::string& base = p_.Parte<RutasYNombreBase>().NombreBase;
  const std::string fichero =
      RutaAplicacion(p_) + "\\backup\\" + PrefijoDia(p_) + "_" + base + ".Bak";
  try {
    // The name goes into the statement as an identifier: checked and quoted.
    if (!EsNombreSeguro(base)) {
      throw platform::Error(platform::kCommandError, "Invalid database name '" + base + "'.");
    }
    DE(p_).Connection1().Execute(" BACKUP DATABASE [" + base + "] TO DISK = '" +
                                 platform::DoubleSingleQuotes(fichero) + "' WITH FORMAT;");
    return fichero;
  } catch (const std::exception& e) {
    EscribeLog(p_, "Error en la copia de seguridad");
    error_servidor_ = DescripcionError(e);
    return "";
  }
}

void FrmApagar::EjecutaCopiasSeguridad() {
  int total = 0;
  int hechos = 0;
  int correctos = 0;
  std::string primer_fallo;
  try {
    txtInfo.SetVisible(true);
    txtInfo.SetLeft(ProgressBar1.Left());
    txtInfo.SetWidth(ProgressBar1.Width());
    p_.Pantalla().SetMousePointer(platform::kPointerHourglass);
    DataEnvironment1& de = DE(p_);
    // The data environment opens a command's connection when it is
    // closed, as the Access shadow leaves the main one.
    if (de.Connection1().State() != 1) ConectarBaseDatos(p_, "");
    if (de.Rs(kCopiaSeguridad.Nombre).State() == 1) de.Rs(kCopiaSeguridad.Nombre).Close();
    de.Ejecuta(kCopiaSeguridad, {});
    std::vector<Trabajo> trabajos;
    for (platform::Recordset& rs = de.Rs(kCopiaSeguridad.Nombre); !rs.Eof(); rs.MoveNext()) {
      trabajos.push_back({Texto(rs["Origen"]), Texto(rs["Destino"])});
    }
    ProgressBar1.SetVisible(true);
    de.Rs(kCopiaSeguridad.Nombre).Close();
    total = static_cast<int>(trabajos.size());
    ProgressBar1.SetMax(total + 1);
    const std::string copia_servidor = CopiaSeguridadSqlServer();
    if (trabajos.empty()) {
      ProgressBar1.SetVisible(false);
      Label2.SetCaption(error_servidor_.empty()
                            ? "No hay nada para copiar"
                            : "Error en la copia de seguridad\r" + error_servidor_);
    } else {
      for (const Trabajo& trabajo : trabajos) {
        fallo_copia_.clear();
        ProgressBar1.SetValue(ProgressBar1.Value() + 1);
        Label2.SetCaption("copiando de " + trabajo.Origen + " a " + trabajo.Destino);
        Refresh();
        if (hechos == 0 && p_.Nucleo().EsSqlServer && !copia_servidor.empty()) {
          const int barra = PosicionUltimaBarra(copia_servidor);
          CopyFiles(platform::Left(copia_servidor, barra), trabajo.Destino, false,
                    platform::Mid(copia_servidor, barra + 1));
        }
        const int barra = PosicionUltimaBarra(trabajo.Origen);
        CopyFiles(platform::Left(trabajo.Origen, barra), trabajo.Destino, false,
                  platform::Mid(trabajo.Origen, barra + 1));
        if (fallo_copia_.empty()) {
          ++correctos;
        } else if (primer_fallo.empty()) {
          primer_fallo = fallo_copia_;
        }
        p_.Reloj().Sleep(kPausaEntreTrabajosMs);
        ++hechos;
      }
      ProgressBar1.SetValue(ProgressBar1.Value() + 1);
      ProgressBar1.SetVisible(false);
      if (!error_servidor_.empty()) {
        Label2.SetCaption("Error en la copia de seguridad\r" + error_servidor_);
      } else if (correctos < total) {
        Label2.SetCaption("La Copia de seguridad ha fallado al " + Porcentaje(correctos, total) +
                          " %\r" + primer_fallo);
        EscribeLog(p_, "La Copia de seguridad ha fallado al " + Porcentaje(correctos, total) +
                           " % " + primer_fallo);
      } else {
        Label2.SetCaption("Copia de seguridad Completada con exito");
      }
    }
    Refresh();
    p_.Pantalla().SetMousePointer(platform::kPointerDefault);
    txtInfo.SetVisible(false);
  } catch (const std::exception& e) {
    p_.Pantalla().SetMousePointer(platform::kPointerDefault);
    IgnoraError([&] { ProgressBar1.SetVisible(false); });
    IgnoraError([&] { DE(p_).Rs(kCopiaSeguridad.Nombre).Close(); });
    txtInfo.SetVisible(false);
    Label2.SetCaption("La Copia de seguridad ha fallado al " + Porcentaje(hechos, total) + " %\r" +
                      DescripcionError(e));
    Refresh();
  }
}
