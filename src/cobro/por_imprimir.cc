#include "cobro/por_imprimir.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "cobro/transaccion_cobro.h"
#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "devices/deshace_cobro.h"
#include "devices/documentos_tratados.h"
#include "documentos/repite_documento.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/qr_ticketbai.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/database.h"
#include "platform/regional.h"
#include "platform/regional_dates.h"
#include "platform/settings_store.h"
#include "salesrules/claves_documento.h"
#include "station/ciclo_panel.h"
#include "ticketprinter/impresora_disponible.h"
#include "ticketprinter/qr_ticket_certificado.h"

namespace {

using platform::Variant;

// This station among those that share the main database: its computer and
// its program folder (two stations may run on one computer).
std::string Puesto(Programa& p) { return PuestoImpresiones(p); }

void Anota(Programa& p, DichosPendientes dichos, const std::string& texto) {
  AnotaEnPanel(p, texto);
  if (dichos == DichosPendientes::kPanelYRegistro) EscribeLog(p, texto);
}

// Tells the panel and the log about the owed document `codigo`: each text
// once a run, so a pass that finds it as it was says nothing new.
void AvisaPendiente(Programa& p, DichosPendientes dichos, const std::string& codigo,
                    const std::string& texto) {
  EstadoImpresionesPendientes& estado = p.Parte<EstadoImpresionesPendientes>();
  estado.Avisados.insert(codigo);
  if (estado.Dichos.insert(texto).second) Anota(p, dichos, texto);
}

// Its printer is away.
void AvisaAusente(Programa& p, DichosPendientes dichos, const std::string& codigo,
                  const std::string& impresora) {
  AvisaPendiente(
      p, dichos, codigo,
      "Documento " + codigo + " pendiente de imprimir: impresora " + impresora + " no disponible");
}

// Its printer takes jobs but the document did not print; why, when known.
void AvisaFallido(Programa& p, DichosPendientes dichos, const std::string& codigo,
                  const std::string& motivo) {
  AvisaPendiente(p, dichos, codigo,
                 "Documento " + codigo + " pendiente de imprimir: no se ha podido imprimir" +
                     (motivo.empty() ? "" : ": " + motivo));
}

// The paper is out: the deletion's commit does not wait for the disk. A
// kill leaves it done; a power loss that undoes it only prints the
// document once more, and the next commit that waits (the next sale, the
// cycle's markings) takes it there.
void Olvida(Programa& p, DichosPendientes dichos, const std::string& codigo) {
  platform::Connection& c = DE(p).Connection1();
  c.BeginTransUnsynced();
  try {
    c.Execute("delete from ImpresionesPendientes where Documento = ? and Puesto = ?",
              {Variant(codigo), Variant(Puesto(p))});
    c.CommitTrans();
  } catch (...) {
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  if (p.Parte<EstadoImpresionesPendientes>().Avisados.erase(codigo) > 0) {
    Anota(p, dichos, "Documento " + codigo + " impreso");
  }
}

// The recorded document `codigo` is declared and has no fiscal identifier
// yet: a paper printed now is provisional.
bool SinIdentificador(Programa& p, const std::string& codigo) {
  // Nothing to read for a document that is not declared.
  if (SerieDeclaradaDocumento(p, codigo).empty()) return false;
  std::string huella;
  std::string url;
  DameHuellaYUrlDocumento(p, codigo, huella, url);
  return DocumentoProvisional(p, codigo, huella);
}

// The signing program refused the declared document `codigo`: no
// identifier is coming for it.
bool RechazadoAlFirmar(Programa& p, const std::string& codigo) {
  return !SerieDeclaradaDocumento(p, codigo).empty() && !RechazoDocumento(p, codigo).empty();
}

// Whether a paper printed now stays owed after it: a provisional one (no
// identifier yet) of a document the signing program did not refuse. Read
// before the paper goes out, which is what the paper held, so that once
// it is out only the record's own write follows: a kill between the paper
// and that write, which prints it once more, has as few moments as can be.
bool SigueDebido(Programa& p, const std::string& codigo) {
  return SinIdentificador(p, codigo) && !RechazadoAlFirmar(p, codigo);
}

// Its paper is out: the record goes, or, when that paper was provisional
// (`sigue_debido`, as SigueDebido read it before the paper), stays marked
// as such, owing the paper with the identifier once the signature comes
// (then said once, "Documento <code> impreso sin identificador fiscal: se
// imprimira con el cuando llegue la firma"). A refused document's
// provisional paper is the only one it gets.
void TrasImprimir(Programa& p, DichosPendientes dichos, const std::string& codigo,
                  bool sigue_debido) {
  if (!sigue_debido) {
    Olvida(p, dichos, codigo);
    return;
  }
  DE(p).Connection1().Execute(
      "update ImpresionesPendientes set Provisional = 1 where Documento = ? and Puesto = ?",
      {Variant(codigo), Variant(Puesto(p))});
  p.Parte<EstadoImpresionesPendientes>().Avisados.erase(codigo);
  Anota(p, dichos,
        "Documento " + codigo +
            " impreso sin identificador fiscal: se imprimira con el cuando llegue la firma");
}

// The table as this run needs it, looked for once a run.
void AseguraTabla(Programa& p) {
  EstadoImpresionesPendientes& estado = p.Parte<EstadoImpresionesPendientes>();
  if (estado.TablaVista) return;
  PreparaTablaImpresionesPendientes(p);
  estado.TablaVista = true;
}

// The card parts of a non-zero amount of the recorded sale `codigo`.
int CuentaPartesTarjeta(Programa& p, const std::string& codigo) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT FormaPago, Importe, FormaPago1, Importe1, FormaPago2, Importe2 FROM VentasSinZeta "
      "WHERE Documento = ?",
      {Variant(codigo)});
  int partes = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto tarjeta = [&](const char* forma, const char* importe) {
      const Variant f = rs[forma];
      const Variant i = rs[importe];
      return !f.IsNull() && EsPagoTarjeta(platform::UCase(platform::Trim(f.AsText()))) &&
             !i.IsNull() && i.AsDouble() != 0;
    };
    if (tarjeta("FormaPago", "Importe")) ++partes;
    if (tarjeta("FormaPago1", "Importe1")) ++partes;
    if (tarjeta("FormaPago2", "Importe2")) ++partes;
  }
  return partes;
}

}  // namespace

bool EsperaPagoTarjeta(Programa& p, const std::string& codigo) {
  if (!p.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo) return false;
  if (!EstaDocumentoTratado(p, CodigoCortoDocumento(codigo))) return false;
  const int partes = CuentaPartesTarjeta(p, codigo);
  if (partes == 0) return false;
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT count(*) FROM TARJETA_VENTAS WHERE doc = ?", {Variant(codigo)});
  const int aceptadas =
      rs.Eof() || rs.Field(0).IsNull() ? 0 : static_cast<int>(rs.Field(0).AsDouble());
  return aceptadas < partes;
}

std::string ImpresoraDeDocumento(Programa& p, const std::string& tipo) {
  return ImpresoraDeDocumento(p, tipo, ImpresorasDeAjustes(p.Parte<AjustesImpresion>()));
}

std::string ImpresoraDeDocumento(Programa& p, const std::string& tipo,
                                 const ImpresorasDocumento& impresoras) {
  const std::string& siguiente = p.Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento;
  if (!siguiente.empty()) return siguiente;
  return impresoras.DelTipo(tipo);
}

void ImprimeDocumentoTrasCobro(Programa& p, TransaccionCobro& t, const std::string& codigo,
                               const std::string& impresora, std::function<bool()> imprime,
                               DichosPendientes dichos) {
  const bool anotado = IgnoraError([&] {
    DE(p).Connection1().Execute(
        "insert into ImpresionesPendientes (Documento, Puesto, Fecha) values (?, ?, ?)",
        {Variant(codigo), Variant(Puesto(p)),
         Variant(platform::FormatDate(p.Reloj().Now(), "yyyy-mm-dd hh:mm:ss"))});
  });
  if (!anotado) EscribeLog(p, "Documento " + codigo + " sin impresion pendiente anotada");
  t.Despues([&p, codigo, impresora, imprime = std::move(imprime), anotado, dichos] {
    // Handed to the card terminal meanwhile (the hand-over runs first):
    // its ticket waits for the card's acceptance.
    bool espera = false;
    if (anotado) IgnoraError([&] { espera = EsperaPagoTarjeta(p, codigo); });
    if (espera) {
      EscribeLog(p, "Documento " + codigo + " pendiente de imprimir hasta el pago con tarjeta");
      return;
    }
    // The printer's check and the print read the same settings: the
    // settings file is read once for both.
    const platform::SettingsReadScope ajustes(p.Ajustes());
    if (anotado && !ImpresoraTomaTrabajos(p, impresora)) {
      AvisaAusente(p, dichos, codigo, impresora);
      return;
    }
    bool sigue_debido = false;
    if (anotado) {
      AseguraTabla(p);
      sigue_debido = SigueDebido(p, codigo);
    }
    const bool impreso = imprime();
    if (!anotado) return;
    if (impreso) {
      TrasImprimir(p, dichos, codigo, sigue_debido);
    } else {
      AvisaFallido(p, dichos, codigo, "");
    }
  });
}

namespace {

// An owed document of this station, as its row stands.
struct Pendiente {
  std::string codigo;
  bool provisional = false;
};

// This station's owed documents, oldest first; only `codigo`'s when given.
std::vector<Pendiente> LeePendientes(Programa& p, const std::string& codigo = "") {
  std::vector<Pendiente> pendientes;
  platform::Recordset rs =
      codigo.empty()
          ? DE(p).Connection1().Execute(
                "select Documento, Provisional from ImpresionesPendientes where Puesto = ? order "
                "by Fecha, Documento",
                {Variant(Puesto(p))})
          : DE(p).Connection1().Execute(
                "select Documento, Provisional from ImpresionesPendientes where Puesto = ? and "
                "Documento = ?",
                {Variant(Puesto(p)), Variant(codigo)});
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field(0).IsNull()) continue;
    const Variant provisional = rs.Field(1);
    pendientes.push_back(
        {rs.Field(0).AsText(), !provisional.IsNull() && provisional.AsDouble() != 0});
  }
  return pendientes;
}

// One owed document printed as its row says, if it is to print now. Its
// print is said when it waited; printed `al_grabarlo`, just after the road
// that owes it, it waited for nothing.
void ImprimePendiente(Programa& p, DichosPendientes dichos, const Pendiente& pendiente,
                      bool al_grabarlo) {
  EstadoImpresionesPendientes& estado = p.Parte<EstadoImpresionesPendientes>();
  const std::string& codigo = pendiente.codigo;
  if (!VentaGrabada(p, codigo)) {
    DE(p).Connection1().Execute(
        "delete from ImpresionesPendientes where Documento = ? and Puesto = ?",
        {Variant(codigo), Variant(Puesto(p))});
    estado.Avisados.erase(codigo);
    Anota(p, dichos,
          "Documento " + codigo + " pendiente de imprimir que ya no esta entre las ventas del dia");
    return;
  }
  // A sale whose card the pinpad refused is no paid sale: no ticket.
  if (const std::string anula = DocumentoQueAnula(p, codigo); !anula.empty()) {
    DE(p).Connection1().Execute(
        "delete from ImpresionesPendientes where Documento = ? and Puesto = ?",
        {Variant(codigo), Variant(Puesto(p))});
    estado.Avisados.erase(codigo);
    Anota(p, dichos, "Documento " + codigo + " pendiente de imprimir anulado con " + anula);
    return;
  }
  // Its provisional paper is out: the next one waits for the identifier,
  // which a refused one never gets.
  if (pendiente.provisional && SinIdentificador(p, codigo)) {
    if (RechazadoAlFirmar(p, codigo)) Olvida(p, dichos, codigo);
    return;
  }
  if (EsperaPagoTarjeta(p, codigo)) return;
  const std::string impresora = ImpresoraDeDocumento(p, codigo.substr(0, 1));
  if (!ImpresoraTomaTrabajos(p, impresora)) {
    AvisaAusente(p, dichos, codigo, impresora);
    return;
  }
  std::string motivo;
  const bool sigue_debido = SigueDebido(p, codigo);
  if (REpiteUltimoDoc(p, codigo, &motivo)) {
    // Said once it is out, whether or not its wait was said.
    if (!al_grabarlo) estado.Avisados.insert(codigo);
    TrasImprimir(p, dichos, codigo, sigue_debido);
  } else {
    AvisaFallido(p, dichos, codigo, motivo);
  }
}

}  // namespace

void ImprimeDocumentosPendientes(Programa& p, DichosPendientes dichos) {
  try {
    AseguraTabla(p);
    for (const Pendiente& pendiente : LeePendientes(p)) {
      ImprimePendiente(p, dichos, pendiente, false);
    }
    // What a manager must mend stands beside what is owed.
    if (p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) {
      EstadoImpresionesPendientes& estado = p.Parte<EstadoImpresionesPendientes>();
      for (const std::string& codigo : DocumentosRechazadosDia(p)) {
        const std::string texto =
            "Documento " + codigo + " por corregir: no declarado, el programa de firma lo rechazo";
        if (estado.Dichos.insert(texto).second) Anota(p, dichos, texto);
      }
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "ImprimeDocumentosPendientes " + DescripcionError(e));
  }
}

void ImprimeDocumentoPendiente(Programa& p, const std::string& codigo) {
  try {
    AseguraTabla(p);
    for (const Pendiente& pendiente : LeePendientes(p, codigo)) {
      ImprimePendiente(p, DichosPendientes::kPanelYRegistro, pendiente, true);
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "ImprimeDocumentoPendiente " + codigo + " " + DescripcionError(e));
  }
}

void PreparaTablaImpresionesPendientes(Programa& p) {
  platform::Connection& c = DE(p).Connection1();
  if (ExisteTabla(p, kTablaImpresionesPendientes)) {
    // A table made before provisional papers were owed.
    if (!ExisteColumna(p, "Provisional", kTablaImpresionesPendientes)) {
      c.Execute("ALTER TABLE ImpresionesPendientes ADD Provisional int");
    }
    return;
  }
  if (p.Nucleo().EsSqlServer) {
    c.Execute(
        "CREATE TABLE ImpresionesPendientes (Documento nvarchar(20) NOT NULL, Puesto "
        "nvarchar(400) NOT NULL, Fecha nvarchar(20), Provisional int)");
  } else {
    c.Execute(
        "CREATE TABLE ImpresionesPendientes (Documento text(20), Puesto text(255), Fecha "
        "text(20), Provisional int)");
  }
}
