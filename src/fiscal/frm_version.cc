/*
 * Shows the software's identification, the certificate data of FCertificada and the state of the
 * signing program, and lets the operator restart that program or switch sending from this
 * computer. The constructor lays out the controls and connects the buttons; Form_Load then fills
 * them through CargaDatosCertificado. The restart and send buttons both go through
 * ReiniciaFirmador and end in RefrescaEstadoFirmas, so the boxes show what is found on disk and in
 * the process list, not what was asked for.
 */
#include "fiscal/frm_version.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "core/ajustes_instalacion.h"
#include "core/dialogos.h"
#include "core/disposicion_tactil.h"
#include "core/encriptado.h"
#include "core/errores.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventanas.h"
#include "data/entorno_datos.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/escritor_ticketbai.h"
#include "fiscal/firmador.h"
#include "fiscal/qr_ticketbai.h"
#include "platform/screen.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t vbQuestion = 32;
constexpr int64_t kPausaCambioEnvioMs = 1000;

// A caption at the left of the frame and its box beside it.
void Fila(platform::Frame& marco, platform::Control& control, int32_t fila) {
  control.SetContainer(&marco);
  // Rows are 420 apart and 360 high: row 2 runs from 1200 to 1560, 60 short of row 3.
  control.Move(2400, 360 + fila * 420, 7440, 360);
  t::Letra(control, 10, false);
}

// Has to name the same file that EnvioDesdeEsteEquipo looks for; if the two paths differ, the send
// button has no effect.
std::string MarcaEnvio(Programa& p) { return RutaAplicacion(p) + "\\Durlix\\" + kMarcaEnvioDatos; }

}  // namespace

FrmVersion::FrmVersion(Programa& p) : platform::Form(p.Pantalla(), kFrmVersion), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, 10800, 10080);
  SetCaption("Versión");
  SetBackColor(t::kFondo);
  FrameCentrado.Move(120, 120, 10560, 9240);
  const AjustesSoftwareTicketBai software = AjustesSoftwareTicketBaiDe(p);
  const std::string razon =
      AjusteInstalacion(p, "RazonSocialDesarrolladorTbai", "Zovedadoz Software S.L.");
  struct Identificacion {
    platform::Label& titulo;
    platform::Label& valor;
    const char* texto;
    std::string contenido;
  };
  int32_t fila = 0;
  // The version's value starts blank here; Form_Load sets it from the constant that the documents
  // also declare.
  for (const Identificacion& i :
       {Identificacion{
            LblRazonSoftware, LblRazonSoftwareValor,
            "Razon Social e Identificación fiscal:", razon + " " + software.NifDesarrollador},
        Identificacion{LblNombreSoftware, LblNombreSoftwareValor,
                       "Nombre del software:", software.NombreSoftware},
        Identificacion{LblVersionSoftware, lblVersion, "Versión del software:", ""}}) {
    i.titulo.SetContainer(&FrameCentrado);
    i.titulo.Move(240, 240 + fila * 420, 3600, 360);
    i.titulo.SetCaption(i.texto);
    t::Letra(i.titulo, 10, true);
    i.valor.SetContainer(&FrameCentrado);
    i.valor.Move(3960, 240 + fila * 420, 6360, 360);
    i.valor.SetCaption(i.contenido);
    t::Letra(i.valor, 10, false);
    ++fila;
  }

  FrameDatos.SetContainer(&FrameCentrado);
  FrameDatos.Move(240, 1560, 10080, 4200);
  FrameDatos.SetCaption("Datos cliente certificado");
  t::Letra(FrameDatos, 10, true);
  ChkActivar.SetContainer(&FrameDatos);
  ChkActivar.Move(240, 360, 1920, 360);
  ChkActivar.SetCaption("Activar");
  t::Letra(ChkActivar, 10, true);
  int32_t caja = 0;
  for (platform::TextBox* t : {&TxtTipoCertificado, &TxtTerritorio, &TxtFechaAlta, &TxtUrlFacturas,
                               &TxtUrlAnulaciones, &TxtUrlVerificacion}) {
    Fila(FrameDatos, *t, caja++);
  }
  LblRazonCliente.SetContainer(&FrameDatos);
  // The six boxes above leave caja at 6, so this caption starts at 360 + 6 * 420 = 2880 and its
  // height of 720 covers both company rows, 6 and 7.
  LblRazonCliente.Move(240, 360 + caja * 420, 2040, 720);
  LblRazonCliente.SetCaption("Razon Social e Identificación fiscal:");
  t::Letra(LblRazonCliente, 9, true);
  Fila(FrameDatos, TxtNombreEmpresa, caja++);
  Fila(FrameDatos, TxtCifEmpresa, caja);
  // These texts remain on screen when there is no certificate row, the column is null or its
  // decryption fails.
  TxtNombreEmpresa.SetText("NombreEmpresa");
  TxtCifEmpresa.SetText("CifEmpresa");

  LblPendientes.SetContainer(&FrameCentrado);
  LblPendientes.Move(240, 5880, 10080, 360);
  t::Letra(LblPendientes, 10, true);
  fila = 0;
  // The loop takes its element type from the first pair, the only one that names it; the bare
  // braces after it depend on that.
  for (auto [check, texto] : {std::pair<platform::CheckBox*, const char*>{
                                  &ChkProgramaFirmas, "Programa de firmas presente"},
                              {&ChkGeneradorQr, "Generador Qr presente"},
                              {&ChkFirmadorCorriendo, "Programa de firmas corriendo"},
                              {&ChkEnviaFirmas, "Tpv envia firmas"}}) {
    check->SetContainer(&FrameCentrado);
    // Two columns, filled row by row: the fourth box (fila 3) lands at 240 + 5040 = 5280 across
    // and 6360 + 480 = 6840 down.
    check->Move(240 + (fila % 2) * 5040, 6360 + (fila / 2) * 480, 4800, 420);
    check->SetCaption(texto);
    t::Letra(*check, 10, true);
    ++fila;
  }
  int32_t tecla = 0;
  for (auto [boton, texto] : {std::pair<platform::CommandButton*, const char*>{
                                  &CmdReiniciar, "Reiniciar el programa de firmas"},
                              {&CmdEnvio, "Activar o desactivar envio desde este equipo"},
                              {&CmdAceptar, "Aceptar"}}) {
    boton->SetContainer(&FrameCentrado);
    boton->Move(240 + tecla * 3380, 7440, 3240, 1080);
    boton->SetCaption(texto);
    t::Letra(*boton, 11, true);
    ++tecla;
  }
  CmdReiniciar.Click = [this] { CmdReiniciar_Click(); };
  CmdEnvio.Click = [this] { CmdEnvio_Click(); };
  CmdAceptar.Click = [this] { Unload(); };
}

void FrmVersion::Form_Load() {
  // Each rounding is tried on its own, so a failure costs only the look and the data still loads.
  IgnoraError([&] { RedondeaFormulario(*this, 25); });
  IgnoraError([&] { RedondeaControl(FrameCentrado, false); });
  p_.Pantalla().SetMousePointer(platform::kPointerDefault);
  lblVersion.SetCaption(kVersionSoftwareTicketBai);
  CargaDatosCertificado();
}

std::string FrmVersion::TextoDocumentosSinEnviar() {
  try {
    platform::Recordset rs = DE(p_).Connection1().Execute(
        "SELECT COUNT(*) AS n FROM FCertificadaDocumento WHERE RespuestaXml IS NULL");
    const int64_t n = rs["n"].AsInt();
    if (n > 0) return "Hay " + std::to_string(n) + " documento pendientes de enviar";
    return "No hay documentos pendientes de envio";
  } catch (const std::exception& e) {
    EscribeLog(p_, "Error en Documentos sin enviar." + DescripcionError(e));
    // An empty text leaves the label blank, so a failed count is not mistaken for having nothing
    // pending.
    return "";
  }
}

void FrmVersion::CargaDatosCertificado() {
  platform::Recordset rs;
  const bool leido =
      IgnoraError([&] { rs = DE(p_).Connection1().Execute("SELECT * FROM FCertificada"); });
  // Cleared before the test, so without a readable row the label makes no statement about pending
  // documents.
  LblPendientes.SetCaption("");
  // leido comes first because rs holds no result when the query raised; only the first row is
  // used.
  if (leido && rs.State() == 1 && !rs.Eof()) {
    IgnoraError([&] {
      const platform::Variant& activo = rs["Activo"];
      ChkActivar.SetValue(!activo.IsNull() && activo.AsBool() ? 1 : 0);
    });
    const auto pon = [&](platform::TextBox& caja, const char* columna) {
      // Each column has its own guard, so one that is missing or unreadable leaves just its own
      // box unchanged.
      IgnoraError([&] {
        const platform::Variant& v = rs[columna];
        if (!v.IsNull()) caja.SetText(v.AsText());
      });
    };
    pon(TxtTipoCertificado, "TipoCertificado");
    pon(TxtTerritorio, "Territorio");
    pon(TxtFechaAlta, "FechaAlta");
    pon(TxtUrlFacturas, "UrlFacturas");
    pon(TxtUrlAnulaciones, "Urlanulaciones");
    pon(TxtUrlVerificacion, "Urlverificacion");
    const std::string clave = ClaveCertificacion(p_);
    const auto descifra = [&](platform::TextBox& caja, const char* columna) {
      IgnoraError([&] {
        const platform::Variant& v = rs[columna];
        if (!v.IsNull()) caja.SetText(DesencriptaTexto(v.AsText(), clave));
      });
    };
    descifra(TxtNombreEmpresa, "NombreComercial");
    descifra(TxtCifEmpresa, "cif");
    LblPendientes.SetCaption(TextoDocumentosSinEnviar());
  }
  // Outside the row test, since the signer's state does not depend on the certificate data.
  RefrescaEstadoFirmas();
}

void FrmVersion::RefrescaEstadoFirmas() {
  ChkProgramaFirmas.SetValue(ExisteProgramaFirmas(p_) ? 1 : 0);
  ChkGeneradorQr.SetValue(ExisteGeneradorQr(p_) ? 1 : 0);
  ChkFirmadorCorriendo.SetValue(EstaFirmadorActivo(p_) ? 1 : 0);
  // CmdEnvio_Click decides its direction from this box, so it has to be refreshed after each
  // change.
  ChkEnviaFirmas.SetValue(EnvioDesdeEsteEquipo(p_) ? 1 : 0);
}

void FrmVersion::GrabaEnvioDesdeEsteEquipo(bool envia) {
  // Errors are dropped here; the refresh that follows in CmdEnvio_Click shows whether the marker
  // really changed.
  IgnoraError([&] {
    if (envia) {
      AnadeLineaFichero(p_, kLineaEnvio, MarcaEnvio(p_));
    } else {
      BorraFichero(p_, MarcaEnvio(p_));
    }
  });
}

void FrmVersion::CmdEnvio_Click() {
  // The box shows the present state and the action is its opposite: a ticked box asks for
  // DESACTIVAR, then removes the marker.
  const bool envia = ChkEnviaFirmas.Value() == 1;
  const std::string palabra = envia ? "DESACTIVAR" : "ACTIVAR";
  if (MsgBox(p_, "¿ " + palabra + "  el envio de datos desde este equipo?", vbYesNo + vbQuestion,
             kTituloFirmas) != vbYes) {
    return;
  }
  ChkEnviaFirmas.SetValue(envia ? 0 : 1);
  // The marker must change before the restart, because ReiniciaFirmador reads it to build the
  // signer's send argument; the other way round the signer would start with the old setting.
  GrabaEnvioDesdeEsteEquipo(!envia);
  p_.Reloj().Sleep(kPausaCambioEnvioMs);
  ReiniciaFirmador(p_);
  RefrescaEstadoFirmas();
}

void FrmVersion::CmdReiniciar_Click() {
  if (MsgBox(p_, kPreguntaReinicio, vbYesNo + vbQuestion, kTituloFirmas) != vbYes) return;
  // A failed start shows its own box from ReiniciaFirmador, so nothing is checked here beyond the
  // refresh.
  ReiniciaFirmador(p_);
  RefrescaEstadoFirmas();
}

void RegistraFrmVersion(Programa& p) {
  // Only a factory is registered; the form, and with it the layout work of the constructor, is
  // made when the factory is called.
  p.Parte<AnfitrionDialogos>().Registra(
      kFrmVersion, [](Programa& q) { return std::make_unique<FrmVersion>(q); });
}
