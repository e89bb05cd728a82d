#include "core/msgbox.h"

#include "core/programa.h"

FrmMsgBox::FrmMsgBox(Programa& p, int32_t buttons) : platform::Form(p.Pantalla(), "MsgBox") {
  const int32_t teclas = buttons & 7;
  CmdOK.SetVisible(teclas == vbOKOnly || teclas == vbOKCancel);
  CmdCancel.SetVisible(teclas == vbOKCancel);
  CmdYes.SetVisible(teclas == vbYesNo);
  CmdNo.SetVisible(teclas == vbYesNo);
  auto tecla = [this](platform::CommandButton& boton, int16_t respuesta) {
    boton.Click = [this, respuesta] {
      Respuesta = respuesta;
      Unload();
    };
  };
  tecla(CmdOK, vbOK);
  tecla(CmdCancel, vbCancel);
  tecla(CmdYes, vbYes);
  tecla(CmdNo, vbNo);
}

int16_t MsgBox(Programa& p, const std::string& prompt, int32_t buttons, const std::string& title) {
  FrmMsgBox caja(p, buttons);
  const int16_t primera = (buttons & 7) == vbYesNo ? vbYes : vbOK;
  if (p.Pantalla().Unattended()) return primera;
  caja.SetCaption(title);
  caja.LblPrompt.SetCaption(prompt);
  caja.ShowModal();
  return caja.Respuesta;
}
