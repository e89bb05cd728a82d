#ifndef ZOV_DEVICES_VIGILANTE_TARJETAS_H_
#define ZOV_DEVICES_VIGILANTE_TARJETAS_H_

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/event_loop.h"

class Programa;

// The card-result watcher (Frm_ControlTarjetaAuto): every 5 seconds it
// sweeps the pinpad program's result folder TarjetaRutaResult. A result is
// named operation letter + document code + "." + outcome ("OK" accepted,
// "KO" cancelled), matched in upper case; its line 1 holds the terminal's
// reply fields and line 2 the request fields, each joined by "#". Only
// results of documents in the day's list are handled; the others stay.
// The sweeps a result of a listed document may stay unreadable (not
// opened, or without two whole lines, each ended) before it is moved
// aside: half a minute of sweeps, far beyond the pinpad program's writing of
// one.
inline constexpr int kIntentosResultadoIlegible = 6;
// How long a card charge handed to the pinpad program this run may go
// without any result before the waiter is asked, on the sales screen,
// whether to wait on or to cancel it (the sale then undone as one cancelled
// at the pinpad); asked again after as long each time the waiter waits on.
// A result that comes while the question is up makes it needless: the
// question closes itself, and an approval is said in a message
// ("El terminal de tarjetas ha aprobado el cobro del Doc <code>"), a
// refusal as every refusal is. The waiter's "No" undoes the sale and keeps
// the document listed: an approval that still comes for it, in this run or
// after a restart, is recorded and held for its table, and put to the
// waiter (see the header comment of vigilante_tarjetas.cc). The installation's
// "EsperaTerminalTarjetasMs", when it is a positive number, stands for it (the whole-program tests
// shorten it).
inline constexpr int64_t kEsperaTerminalMs = 120000;

struct VigilanteTarjetas {
  explicit VigilanteTarjetas(Programa& p) : p_(p) {}
  ~VigilanteTarjetas();
  VigilanteTarjetas(const VigilanteTarjetas&) = delete;
  VigilanteTarjetas& operator=(const VigilanteTarjetas&) = delete;

  // The window's load: makes the request, result and "seg_tarjetas"
  // folders and arms the sweep. A second call does nothing.
  void Arranca();
  // One sweep of the folder, files in name order, events let run before
  // each; an error ends it (the folders made again) and the rest wait for
  // the next. The sweep timer is armed again afterwards.
  void BarreResultadosPinpad(const std::string& carpeta);
  // Handles one result file of the result folder (see the header comment
  // of vigilante_tarjetas.cc for the flows). An accepted sale's result
  // that stays unreadable for kIntentosResultadoIlegible sweeps is moved
  // aside (ApartaRespuestaIlegible) and its sale left as recorded. Errors
  // reach the caller.
  void TrataResultadoPinpad(const std::string& nombre);

  bool Armado() const { return barrido_ != 0; }
  // After a sweep that saw `nombres` in the result folder: the charges of
  // this run still listed without a result, each waited for since the
  // sweep that first saw it so; one past kEsperaTerminalMs is put to the
  // waiter once the sweep is over (one at a time). With nobody at the
  // screen it is only logged, and waited for.
  void VigilaSinRespuesta(const std::vector<std::string>& nombres);
  // Told the table a refused sale's lines went back to, so that the sales
  // screen shows them when it is the one on screen; empty: nothing.
  std::function<void(const std::string& mesa)> MesaDevuelta;
  int16_t BarridoEnCurso = 0;

 private:
  void Arma();
  void Repite();
  void PreguntaSinRespuesta(const std::string& documento);
  // The result of `documento` has been taken (`aprobado`, or its sale
  // undone): the question put about it, if it is up, is closed.
  void CierraPregunta(const std::string& documento, bool aprobado);
  // The sale of a refused or cancelled charge undone (DeshaceCobroCancelado),
  // its result file at `ruta`; with `sigue_listado`, the document stays
  // listed for an answer that may still come.
  void DeshaceVenta(const std::string& documento, const std::string& ruta,
                    bool sigue_listado = false);
  // A result read for a sale already cancelled (see the header comment of
  // vigilante_tarjetas.cc).
  void ResultadoTardio(const std::string& documento, const std::string& nombre,
                       const std::string& linea1, const std::string& linea2);
  // The notices of approvals held, one at a time, each once the message
  // dialog is free.
  void ArmaAvisosTardios(int64_t ms);
  void MuestraAvisosTardios();

  Programa& p_;
  platform::EventLoop::TimerId barrido_ = 0;
  platform::EventLoop::TimerId mensaje_ = 0;
  // What the waiter is told in a box about a card refused, once, with the
  // half-second message.
  std::string aviso_;
  // The sweeps each unreadable result has been found so, by name.
  std::map<std::string, int> ilegibles_;
  // Charges of this run waited for, since when (the clock's monotonic ms);
  // the ones whose result was taken.
  std::map<std::string, int64_t> esperando_;
  std::set<std::string> respondidos_;
  platform::EventLoop::TimerId pregunta_ = 0;
  // Each notice of an approval held: its text and its second line.
  std::vector<std::pair<std::string, std::string>> tardios_;
  platform::EventLoop::TimerId aviso_tardio_ = 0;
  // The charge whose question is up, and its text; whether its result came
  // meanwhile as an approval.
  std::string preguntado_;
  std::string texto_pregunta_;
  bool aprobado_al_preguntar_ = false;
};

// Line 1 + "|" + line 2 of the result file; "" when it cannot be read or
// has fewer than two lines ended by a line end (LF or CR LF).
std::string LeeResultadoPinpad(Programa& p, const std::string& ruta);

#endif  // ZOV_DEVICES_VIGILANTE_TARJETAS_H_
