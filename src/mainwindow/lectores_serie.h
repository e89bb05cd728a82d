#ifndef ZOV_MAINWINDOW_LECTORES_SERIE_H_
#define ZOV_MAINWINDOW_LECTORES_SERIE_H_

#include <functional>
#include <memory>
#include <string>

#include "core/puerto_com.h"
#include "masterdata/boton_articulo.h"
#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The two serial readers of the sales screen: the card scanner, whose
// codes become article codes or voucher codes, and the operator wristband
// reader, whose codes answer the operator code dialog.

// A reading equal to this is dropped.
inline constexpr char kLecturaDescartada[] = "21088817C01\r";

// What the readers hand to article entry, p.Parte<ServiciosLectores>(),
// filled by the subsystem that enters articles. An empty VerificaCodigo or
// VerificaCodigoTactil is skipped; an empty LeeEtiquetaBalanza finds no
// article, as an installation without article entry would.
struct ServiciosLectores {
  explicit ServiciosLectores(Programa&) {}

  // Enters the code now in TxtCodigo, typed or scanned.
  std::function<void()> VerificaCodigo;
  // An in-store label, or a code or barcode, read as the article it names
  // into the record (with the label's weight or price); the code is
  // trimmed in place. No Descripcion when no article matches.
  std::function<void(std::string& codigo, BotonArticulo& articulo)> LeeEtiquetaBalanza;
  // Enters an article as a touched article key does; the entry may write
  // the record's PararCantidad.
  std::function<void(BotonArticulo& articulo)> VerificaCodigoTactil;
  // The same for every operator chosen with VariosOperadores, the record
  // only read; clears VariosOperadores.
  std::function<void(BotonArticulo& articulo)> VerificaCodigoTactilMulti;
};

// Enters the article a code names through the touch entry: the code read
// by LeeEtiquetaBalanza (an in-store label, a code or a barcode) and the
// record handed to VerificaCodigoTactil. A code that names no article is
// refused with "No se encuentro el articulo. " and the code on the message
// list, so no line is ever recorded without an article. True when the
// article was handed on.
bool EntraCodigoTactil(Programa& p, const std::string& codigo);

// The readers' handler on the main window; it owns their controls.
class LectoresSerie final : public platform::FormHandler {
 public:
  // The routing timer's interval once a wristband code has its full length.
  static constexpr int32_t kIntervaloCodigoCompleto = 10;
  // The longest code each window in front takes from the scanner.
  static constexpr int kLargoCodigoArticulo = 30;
  static constexpr int kLargoCodigoBono = 50;

  // Once the window has loaded, opens each reader whose port setting is not
  // blank.
  LectoresSerie(Programa& p, FrmVentasTactilSuper& frm);
  ~LectoresSerie() override;

  // The scanner's and the wristband reader's ports and their routing
  // timers (idle until a reading gives them an interval).
  PuertoCom MSTarjetas;
  PuertoCom MSPulseraOperador;
  platform::TimerControl TimerTarjetas2;
  platform::TimerControl TimerTarjetas;
  // What each reader gathered since its last routing.
  std::string BufferScaner;
  std::string BufferPulsera;

  // Open (closing first) the port of PuertoScaner or PuertoPulseraOper at
  // "9600,n,8,1", one character per read and an event for each; each step
  // on its own, a failing one noted (the scanner's on the message list as
  // "Fallo con el scaner. ", the wristband's in the daily log as
  // "Mspulseras ") and the next one run.
  void AbrePuertoScaner();
  void AbrePuertoPulsera();

 private:
  void MSTarjetas_OnComm();
  void MSPulseraOperador_OnComm();
  // Route the reading to the window in front once its reader went quiet.
  void TimerTarjetas2_Timer();
  void TimerTarjetas_Timer();
  void AbrePuerto(PuertoCom& puerto, const std::string& numero,
                  const std::function<void(const std::exception&)>& fallo);
  // The window in front's name in upper case; "" for none.
  std::string VentanaDelante() const;
  void EntraCodigoArticulo();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
  // Lets the opening posted at construction know the window still exists.
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

#endif  // ZOV_MAINWINDOW_LECTORES_SERIE_H_
