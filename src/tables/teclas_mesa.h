#ifndef ZOV_TABLES_TECLAS_MESA_H_
#define ZOV_TABLES_TECLAS_MESA_H_

#include <cstdint>
#include <string>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The diners, course-group, drawer and closing keys of the sales window.

// The forms these keys show by name through the dialog host. The number
// keypad (given TextoMensaje as its prompt, ValorIntroducido the number to
// start from and ParametroDialogo the mode, it hands the number back in
// ValorIntroducido) is shown only where an installation has one. The
// automatic drawer and the cash-closing forms belong to other programs of
// the suite: given nothing, nothing is read back from them. The
// course-group chooser is the program's own (a later folder registers it).
inline constexpr char kTecladoComensales[] = "FrmTecladoNumerico";
inline constexpr char kCajonAutomatico[] = "FrmCajonAutomatico";
inline constexpr char kCierreCaja[] = "FrmCierreCaja";
inline constexpr char kEligeGrupoPlatos[] = "FrmPlatos";

// The diners of a table, and the drawer openings without a sale counted
// per till, operator and Z state (Z "0": not yet in a Z closing).
inline const ComandoAlmacenado kCambioPax{"CambioPax",
                                          "UPDATE DefMesas SET Comensales = ? WHERE nMesa = ?", 1};
inline const ComandoAlmacenado kDevuelveAperturasCajon{
    "DevuelveAperturasCajon",
    "SELECT Veces FROM AperturaCajon WHERE Caja = ? AND Z = ? AND CodigoOperador = ?", 1};
inline const ComandoAlmacenado kModificaCamarCajon{
    "ModificaCamarCajon",
    "UPDATE AperturaCajon SET Veces = ? WHERE Caja = ? AND CodigoOperador = ? AND Z = ?", 1};
inline const ComandoAlmacenado kAnadeCamarCajon{
    "AñadeCamarCajon",
    "INSERT INTO AperturaCajon (Caja, CodigoOperador, NombreOperador, Veces, Z) "
    "VALUES (?, ?, ?, ?, ?)",
    1};

// The keys' handler: it connects the Click of CmdPax, CmdGrupos, CmdCaja
// and CmdCierre. Each key first runs the re-identification check
// (GuardiaOperador), which, when it fires, is all the key does.
class TeclasMesa final : public platform::FormHandler {
 public:
  // The course-group key's colours (0x00BBGGRR): on, and off after the
  // chooser turned course-group entry off.
  static constexpr int32_t kGruposActivos = 0x80FFFF;
  static constexpr int32_t kGruposInactivos = 0x404040;
  static constexpr char kPideComensales[] = "Cambio de comensales";
  static constexpr char kModoComensales[] = "NONEGATIVOSNOCANCELAR";
  static constexpr char kPideClaveCajon[] = "Introduzca la clave para apertura CAJóN";
  static constexpr char kClaveCajon[] = "C_CAJON";

  TeclasMesa(Programa& p, FrmVentasTactilSuper& frm);

  // The diners key: the total key hidden, the count asked on the number
  // keypad when there is one (ValorIntroducido preset with ComensalesMesa),
  // a count of 0 taken as 1; it becomes ComensalesMesa, the table's
  // Comensales (CambioPax) and the key's caption.
  // Any error (a count that is not a number too) stores "1" the same way,
  // errors of that ignored; nothing is logged.
  void CmdPax_Click();
  // The course-group key: the total key hidden, GrupoPlatosActivo on and
  // the key kGruposActivos; the chooser shown; when the chooser turned
  // GrupoPlatosActivo off, the key kGruposInactivos. Each
  // step's error is logged as "cmdgrupos_click" and its description and
  // the next step runs (an absent chooser so).
  void cmdgrupos_click();
  // The drawer key. With the automatic drawer (CajonAutomaticoActivo) its
  // form is shown, Cancelado cleared, and nothing is asked or counted.
  // Otherwise, Cancelado set and the idle count restarted, with ClaveCajon
  // on the access code is asked (FrmClave, kPideClaveCajon) and emptied
  // from ValorIntroducido once checked: accepted (not cancelled and
  // VerificaClaveAcceso for kClaveCajon) grants deletions until the next
  // operator or table change (SesionVenta::BorradoConcedido), refused logs
  // "Apertura Cajon fallo." and the drawer stays closed. Opening: the
  // operator asked when PedirOperadorCaja, the drawer kick, the audit row
  // (GrabaAperturaCajon), the till and operator's count of AperturaCajon
  // raised by one (a first opening inserts it with 1), the camera event
  // while CamarasActivas. Then, with PedirOperadorCaja, the operator asked
  // (again). An error ends the click, logged as "Error apertura caja " and
  // its description; so does a count that would pass the 32-bit range
  // (kOverflow). An absent automatic drawer form is logged the same way
  // and the click goes on.
  void CmdCaja_Click();
  // The closing key: Autococina; the re-identification check; the total
  // key hidden; the cash-closing form shown; Cancelado set and the
  // cash-session check on leaving (CalculaestadoSesionSalir). An
  // error ends the click, logged as "Error en caja " and its description;
  // an absent cash-closing form is logged the same way and the click goes
  // on.
  void CmdCierre_Click();

 private:
  void GuardaComensales(const std::string& comensales);
  void AbreCajon();
  // Raises the count of this till and the table's operator by one.
  void CuentaAperturaCajon();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_TABLES_TECLAS_MESA_H_
