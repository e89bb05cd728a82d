#ifndef ZOV_CORE_MSGBOX_H_
#define ZOV_CORE_MSGBOX_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;

// The old runtime's MsgBox, as a modal form "MsgBox" with the prompt in
// LblPrompt and one key per button: CmdOK, CmdCancel, CmdYes, CmdNo. The
// buttons value is the runtime's (0 OK, 1 OK and cancel, 4 yes and no, plus
// icon values such as 16 critical, which change no key). Returns the
// runtime's answer: 1 OK, 2 cancel, 6 yes, 7 no. When the screen is
// unattended (no person at it), the box answers with its first key at once.
int16_t MsgBox(Programa& p, const std::string& prompt, int32_t buttons = 0,
               const std::string& title = "");

inline constexpr int32_t vbOKOnly = 0;
inline constexpr int32_t vbOKCancel = 1;
inline constexpr int32_t vbYesNo = 4;
inline constexpr int32_t vbCritical = 16;
inline constexpr int16_t vbOK = 1;
inline constexpr int16_t vbCancel = 2;
inline constexpr int16_t vbYes = 6;
inline constexpr int16_t vbNo = 7;

// The box itself, laid out for its prompt: the prompt on top, as wide as
// its longest line up to kAnchoMaximoTexto (longer lines wrap), the visible
// keys centred under it, the whole box centred on the screen.
class FrmMsgBox final : public platform::Form {
 public:
  static constexpr int32_t kAnchoMaximoTexto = 12000;

  FrmMsgBox(Programa& p, const std::string& prompt, int32_t buttons, const std::string& title = "");

  platform::Label LblPrompt{this, "LblPrompt"};
  platform::CommandButton CmdOK{this, "CmdOK"};
  platform::CommandButton CmdCancel{this, "CmdCancel"};
  platform::CommandButton CmdYes{this, "CmdYes"};
  platform::CommandButton CmdNo{this, "CmdNo"};

  int16_t Respuesta = 0;

  // The close box: the box's cancel answer, vbCancel with a cancel key,
  // vbNo for a yes/no box, vbOK for a box with its OK key alone.
  void Dismiss() override;

 private:
  int32_t teclas_ = 0;
};

#endif  // ZOV_CORE_MSGBOX_H_
