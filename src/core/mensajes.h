#ifndef ZOV_CORE_MENSAJES_H_
#define ZOV_CORE_MENSAJES_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms.h"

class Programa;

// The carriage return that breaks the lines of a message, as vbCr.
inline constexpr char kCR[] = "\r";

// The message protocol. A caller sets p.Nucleo().TipoMensaje (1 information,
// 2 question, 3 question with "Crear nuevo articulo") and TextoMensaje,
// optionally sets options on FrmMensaje or FrmMensajeTiempo, delivers the
// message with AgregaMensajeLista or AnotaMensaje and, for a question, reads
// RespuestaMensaje as it stands: delivery never opens a dialog, so a
// question takes the answer last stored there.

// Appends TextoMensaje, as it stands at the call, as the last entry of the
// main window's List1 (ListaMensaje). Errors reach the caller.
void AgregaMensajeLista(Programa& p);

// The same under its own trap: a failure is written to the daily log as
// "frmmensahetiemposhow " and the error's description.
void AnotaMensaje(Programa& p);

// An information message (TipoMensaje 1) of that text, delivered with
// AgregaMensajeLista; AvisaImportante first marks FrmMensaje's EsImportante
// on. Errors reach the caller.
void Avisa(Programa& p, const std::string& texto);
void AvisaImportante(Programa& p, const std::string& texto);

// That text as the last entry of the main window's List1, creating and
// loading the main window when it does not exist: the messages its load
// lists come before it, through the message record as any message goes
// (a road that puts a question to a dialog sets the record after listing
// it). This call itself writes neither TextoMensaje nor TipoMensaje: a
// report the road that raised it applies to them itself, if at all.
// Errors reach the caller.
void ListaMensaje(Programa& p, std::string texto);

// The information message of that text on the list (ListaMensaje) and,
// after `registro`, in the daily log, for a road that runs unattended:
// TextoMensaje and TipoMensaje, where a dialog may have left its answer,
// are not written; a failure of the list is ignored.
void AvisaYRegistra(Programa& p, const std::string& registro, const std::string& texto);

// The modal message dialog. Its public variables are read by one showing
// and reset when it closes, however it closes: a question never inherits a
// self-close time, a warning look or a second line meant for another
// message. Each showing lays its keys out for its own mode.
class FrmMensaje final : public platform::Form {
 public:
  explicit FrmMensaje(Programa& p);

  int16_t EsImportante = 0;
  std::string Texto2;
  int16_t CrearNuevoArticulo = 0;
  // Seconds after which the dialog answers as the accept key; 0 for never.
  // The interval is a 16-bit number of milliseconds: above 32 the load
  // raises overflow (6).
  int16_t miTiempo = 0;

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblMensaje{this, "LblMensaje"};
  platform::Label Label1{this, "Label1"};
  platform::Label Label2{this, "Label2"};
  platform::Label Label3{this, "Label3"};
  platform::Frame Frame1{this, "Frame1"};
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton Command2{this, "Command2"};
  platform::CommandButton Command3{this, "Command3"};
  platform::TimerControl Timer1{this, "Timer1"};
  platform::TimerControl Timer2{this, "Timer2"};
  platform::TimerControl Timer3{this, "Timer3"};

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& Cancel) override;

 private:
  void Cerrar(bool respuesta);

  Programa& p_;
  int16_t cuenta_atras_ = 5;
  int16_t pulso_ = 0;
};

// The message window that closes itself after a second (50 with MasTiempo),
// counted afresh by each showing.
class FrmMensajeTiempo final : public platform::Form {
 public:
  explicit FrmMensajeTiempo(Programa& p);

  int16_t MasTiempo = 0;

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblMensaje{this, "LblMensaje"};
  platform::Label Label1{this, "Label1"};
  platform::TimerControl Timer1{this, "Timer1"};

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& Cancel) override;

 private:
  Programa& p_;
};

// The options of the message dialogs set for one message that is only
// listed (FrmMensaje's EsImportante, Texto2 and miTiempo, FrmMensajeTiempo's
// MasTiempo): they hold while this lives, and the dialogs are then given
// back as they were found, so the next dialog shown, a question above all,
// takes nothing of a notice nobody saw.
class OpcionesDeUnMensaje {
 public:
  explicit OpcionesDeUnMensaje(Programa& p);
  ~OpcionesDeUnMensaje();
  OpcionesDeUnMensaje(const OpcionesDeUnMensaje&) = delete;
  OpcionesDeUnMensaje& operator=(const OpcionesDeUnMensaje&) = delete;

  FrmMensaje& mensaje;
  FrmMensajeTiempo& tiempo;

 private:
  int16_t es_importante_;
  std::string texto2_;
  int16_t mi_tiempo_;
  int16_t mas_tiempo_;
};

// The wait notice; with Grande it fills the screen.
class FrmMensajeBloqueo final : public platform::Form {
 public:
  explicit FrmMensajeBloqueo(Programa& p);

  int16_t Grande = 0;

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblMensaje{this, "LblMensaje"};
  platform::Label Label1{this, "Label1"};
  platform::TimerControl Timer1{this, "Timer1"};

 protected:
  void Form_Load() override;

 private:
  Programa& p_;
};

// The window whose timer would hand the main database folder to the
// compaction routine; its timer has no interval at design, so it never
// fires unless somebody gives it one.
class FrmBloqueo final : public platform::Form {
 public:
  explicit FrmBloqueo(Programa& p);

  platform::TimerControl Timer_Bloqueo{this, "Timer_Bloqueo"};

  // Set by the database layer: compacts the database of a folder, and tells
  // whether a compaction is under way.
  std::function<void(const std::string& carpeta)> Compactar;
  std::function<bool()> Compactando;
  std::function<std::string()> RutaServidor;
};

// The dialog objects of one program, so their public variables persist
// between messages as those of a form object do.
struct DialogosMensaje {
  explicit DialogosMensaje(Programa& p);
  std::unique_ptr<FrmMensaje> frmMensaje;
  std::unique_ptr<FrmMensajeTiempo> frmMensajeTiempo;
  std::unique_ptr<FrmMensajeBloqueo> frmMensajeBloqueo;
  std::unique_ptr<FrmBloqueo> frmBloqueo;
};

#endif  // ZOV_CORE_MENSAJES_H_
