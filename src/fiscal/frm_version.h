#ifndef ZOV_FISCAL_FRM_VERSION_H_
#define ZOV_FISCAL_FRM_VERSION_H_

#include <string>

#include "platform/forms.h"

class Programa;

// The version screen: the software's identification, the certified
// invoicing settings of FCertificada (unscrambled trade name and tax id),
// the signed documents still without the tax servers' answer, and the state
// of the signing program, the QR generator and this computer's sending;
// it restarts the signing program and switches this computer's sending on
// or off. Nothing typed into it is stored. The main window opens it by
// name, modally, with the print station paused.
inline constexpr char kFrmVersion[] = "FrmVersion";

class FrmVersion final : public platform::Form {
 public:
  static constexpr char kPreguntaReinicio[] = "¿Quiere reiniciar el sistema de firmas?";
  static constexpr char kTituloFirmas[] = "Firmas";
  // The sending marker's line.
  static constexpr char kLineaEnvio[] =
      "Este equipo enviar datos a los servidores de hacienda. Solo tiene que enviarlo un equipo";

  explicit FrmVersion(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblRazonSoftware{this, "LblRazonSoftware"};
  platform::Label LblRazonSoftwareValor{this, "LblRazonSoftwareValor"};
  platform::Label LblNombreSoftware{this, "LblNombreSoftware"};
  platform::Label LblNombreSoftwareValor{this, "LblNombreSoftwareValor"};
  platform::Label LblVersionSoftware{this, "LblVersionSoftware"};
  platform::Label lblVersion{this, "lblVersion"};

  platform::Frame FrameDatos{this, "FrameDatos"};
  platform::CheckBox ChkActivar{this, "ChkActivar"};
  platform::TextBox TxtTipoCertificado{this, "TxtTipoCertificado"};
  platform::TextBox TxtTerritorio{this, "TxtTerritorio"};
  platform::TextBox TxtFechaAlta{this, "TxtFechaAlta"};
  platform::TextBox TxtUrlFacturas{this, "TxtUrlFacturas"};
  platform::TextBox TxtUrlAnulaciones{this, "TxtUrlAnulaciones"};
  platform::TextBox TxtUrlVerificacion{this, "TxtUrlVerificacion"};
  platform::Label LblRazonCliente{this, "LblRazonCliente"};
  platform::TextBox TxtNombreEmpresa{this, "TxtNombreEmpresa"};
  platform::TextBox TxtCifEmpresa{this, "TxtCifEmpresa"};

  platform::Label LblPendientes{this, "LblPendientes"};
  platform::CheckBox ChkProgramaFirmas{this, "ChkProgramaFirmas"};
  platform::CheckBox ChkGeneradorQr{this, "ChkGeneradorQr"};
  platform::CheckBox ChkFirmadorCorriendo{this, "ChkFirmadorCorriendo"};
  platform::CheckBox ChkEnviaFirmas{this, "ChkEnviaFirmas"};

  platform::CommandButton CmdReiniciar{this, "CmdReiniciar"};
  platform::CommandButton CmdEnvio{this, "CmdEnvio"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};

  // The pending line: "Hay n documento pendientes de enviar" or "No hay
  // documentos pendientes de envio"; "" on an error ("Error en
  // Documentos sin enviar." and its description logged).
  std::string TextoDocumentosSinEnviar();
  void CargaDatosCertificado();
  void RefrescaEstadoFirmas();
  // Writes (true) or deletes (false) the sending marker; errors pass.
  void GrabaEnvioDesdeEsteEquipo(bool envia);

 protected:
  void Form_Load() override;

 private:
  void CmdReiniciar_Click();
  void CmdEnvio_Click();

  Programa& p_;
};

// Registers the screen with the dialog host.
void RegistraFrmVersion(Programa& p);

#endif  // ZOV_FISCAL_FRM_VERSION_H_
