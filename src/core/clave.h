#ifndef ZOV_CORE_CLAVE_H_
#define ZOV_CORE_CLAVE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ranura.h"
#include "platform/forms.h"

class Programa;

// What a keypad's check makes of a typed code.
enum class ClaveComprobada {
  // Handed back; the wrong codes of its kind are forgotten.
  kCorrecta,
  // Counted, said on the keypad ("Clave erronea", until the next key), and
  // the keypad asks again: a road that asks once.
  kErronea,
  // Counted and handed back: a road that asks again by showing the keypad
  // anew, which then opens saying the refusal (until the next key).
  kDevuelta,
  // Handed back, neither counted nor forgotten: no code could be right.
  kSinContar,
};

// The kind of code every user's code is: one count for all of them,
// whichever keypad asks. An access key's kind is its name ("C_CAJON",
// "DESCUENTO", "SESION").
inline constexpr char kClavesUsuarios[] = "USUARIOS";

// The check the keypad runs on a code of its kind before handing it back.
struct ComprobacionClave {
  std::string tipo;
  std::function<ClaveComprobada(const std::string&)> comprueba;
};

// The modal touch keypad that asks for a numeric code. The caller puts the
// prompt in p.Nucleo().TextoMensaje and, to hide the cancel key, "1" in
// ValorIntroducido, shows it modally and then reads Cancelado and, when it
// is false, ValorIntroducido: the accepted code exactly as typed. The load
// reads that input and then empties ValorIntroducido and clears Cancelado,
// so a cancel (the key, Escape) or a close by other means than its keys
// (which counts as a cancel) hands back Cancelado on and an empty code.
// Without its cancel key, the accept key with nothing typed is the way
// back: a cancel. The typed code is published to viewers as dots, unless
// the caller set TecladoMuestraDigitos for a number. A keypad armed with a
// check (ArmaComprobacionClave) takes only codes its check accepts, says
// each refusal in its title until the next key, and while wrong codes of
// its kind make it wait (AnotaClaveErronea) it takes no code and says so.
class FrmClave final : public platform::Form {
 public:
  explicit FrmClave(Programa& p);

  // For the card and wristband readers, which put the read code in
  // txtCantidad: accepts it as the accept key would (a code that is not a
  // number is refused the same way).
  void MarcaOperadorTarjetas();

  // The code; only digits, the comma and Backspace can be typed, Enter
  // accepts and Escape cancels.
  platform::TextBox txtCantidad{this, "txtCantidad"};
  platform::Label LblTitulo{this, "LblTitulo"};
  // Key n types the digit n: appended, or replacing the whole text while
  // some text is selected.
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  // 0 accepts the code; 1 deletes its last character.
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 2};
  platform::CommandButton CmdSalir{this, "CmdSalir"};
  // Flashes the background every 250 ms while the keypad is active.
  platform::TimerControl Timer1{this, "Timer1"};
  platform::Frame FrameCentrado{this, "FrameCentrado"};

  int16_t ContadorParpadeo = 0;

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& Cancel) override;

 private:
  // A number under the regional number syntax is handed back and the keypad
  // closes; any other text stays, selected, so the next digit replaces it.
  void AceptaClave();
  void CancelaClave();
  void SeleccionaTodo();
  // A key pressed: a refusal said in the title gives way to the prompt.
  void OlvidaRechazo();
  void Rechaza(const std::string& texto);
  // "Clave erronea", with the wait it now imposes.
  std::string TextoRechazo();

  Programa& p_;
  // Whether a key of the keypad closed it this time.
  bool respondido_ = false;
  // The cancel key is hidden this time.
  bool sin_cancelar_ = false;
  // The prompt of this time.
  std::string prompt_;
  // The check of this time; no kind, no check and no wait.
  ComprobacionClave comprobacion_;
  bool rechazo_dicho_ = false;
  // The kind whose last code was wrong and handed back (kDevuelta): the
  // next showing for it opens saying so.
  std::string devuelta_;
};

// A code of the kind was wrong, or right, at any keypad of any till of the
// restaurant. From the third wrong code in a row the keypads asking that
// kind take no code for a while, twice as long at each further one (1 s,
// 2 s, 4 s, ... up to a minute), so that codes cannot be tried one after
// another at a machine's pace, by one client or by several, at one till or
// at several, before and after a restart; a right code ends the wait. The
// count in a row is the restaurant's (ClavesErroneasCompartidas): the wait
// runs from its last wrong code, whichever till counted it. While that
// count cannot be read or written, the till slows by the wrong codes given
// at it, as if it were alone. Each wrong code is logged with the kind and
// the count in a row, never with the code.
void AnotaClaveErronea(Programa& p, std::string_view tipo);
void AnotaClaveCorrecta(Programa& p, std::string_view tipo);
// The milliseconds the kind still waits, 0 when it takes codes.
int64_t EsperaClave(Programa& p, std::string_view tipo);

// The restaurant's count of one kind's wrong codes in a row.
struct CuentaClavesErroneas {
  int32_t seguidas = 0;
  // When the last of them was given, by the clock of the till that gave it
  // (platform::DateTime's milliseconds of the civil time).
  int64_t ultima_ms = 0;
};

// Where every till of the restaurant keeps the counts of wrong codes: the
// main database (data/ fills the slots). Each answers nothing when the
// count could not be read or written; without a database, never.
struct ClavesErroneasCompartidas {
  explicit ClavesErroneasCompartidas(Programa&) {}
  // One more wrong code of the kind, given at `ahora_ms`, counted in one
  // step with any other till's: the count after it.
  Ranura<std::optional<CuentaClavesErroneas>(const std::string& tipo, int64_t ahora_ms)> Suma{
      "SumaClaveErronea", "data",
      [](const std::string&, int64_t) { return std::optional<CuentaClavesErroneas>(); }};
  // The kind's count (none in a row: 0).
  Ranura<std::optional<CuentaClavesErroneas>(const std::string& tipo)> Lee{
      "LeeClavesErroneas", "data",
      [](const std::string&) { return std::optional<CuentaClavesErroneas>(); }};
  // A right code: the kind's count starts again.
  Ranura<void(const std::string& tipo)> Olvida{"OlvidaClavesErroneas", "data", NadaQueHacer()};
};

// Arms the next showing of the keypad with the check of a kind (read and
// cleared at its load, as TecladoMuestraDigitos).
void ArmaComprobacionClave(Programa& p, ComprobacionClave comprobacion);

// The keypad object of one program (p.Parte<DialogoClave>()), so every
// caller and the card readers reach the same form.
struct DialogoClave {
  explicit DialogoClave(Programa& p) : formulario(std::make_unique<FrmClave>(p)) {}
  std::unique_ptr<FrmClave> formulario;
  ComprobacionClave siguiente;
};

#endif  // ZOV_CORE_CLAVE_H_
