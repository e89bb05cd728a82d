#ifndef ZOV_CONFIG_ADDERS_GLOBALES_H_
#define ZOV_CONFIG_ADDERS_GLOBALES_H_

#include <string>

#include "data/entorno_datos.h"

class Programa;

// The adders of the installation-wide parameter table Parametros of the
// main database, for codes introduced after it was first filled. The
// reading of the installation-wide parameters runs each one when it did not
// meet its codes; each inserts its rows with their defaults and sets the
// settings those rows would have filled. Rows are inserted through
// AñadeParametroGlobal on Connection1, their values bound as text; a row
// already there (another till's, made a moment ago) keeps its value and is
// no failure. None shows or logs anything.

// (code, description, value, code): inserts nothing when the code has a
// row, so two tills starting together that both miss it never collide.
inline const ComandoAlmacenado kAñadeParametroGlobal{
    "AñadeParametroGlobal",
    "INSERT INTO Parametros (Codigo, Descripcion, Valor) SELECT ?, ?, ? "
    "WHERE NOT EXISTS (SELECT Codigo FROM Parametros WHERE Codigo = ?)",
    1};

// The installation-wide settings these adders set; the reading of the
// installation-wide parameters fills them from the codes of the same names.
struct AjustesGlobalesAnadidos {
  explicit AjustesGlobalesAnadidos(Programa&) {}

  std::string MenuLineaPvp10;
  std::string OrdermanArtBloque;
  // A time band "07:00-01:00", and hours between mails.
  std::string EnvioHorarioCajas;
  std::string EnvioTiempoCajas;
  std::string TipoMoneda;
  std::string TraspasoMesaPvp;
  // Cash movements in and out ask for an access code.
  bool ClaveEntrada = false;
  bool ClaveSalida = false;
  bool ZImpDtallMov = false;
  bool MailDtallMov = false;
  bool CajaLugar = false;
};

// ORDERMAN_ART_BLOQUE and MENU_LINEA_PVP10 ("N"); the first failed insert
// skips the second. MenuLineaPvp10 and OrdermanArtBloque become "N" in
// every case.
void AnadeOrdermanArtBloque(Programa& p);

// ENVIO_HORARIO_CAJAS ("07:00-01:00") and ENVIO_TIEMPO_CAJAS ("3"); the
// first failed insert skips the second. The settings take those values in
// every case.
void AnadeEnvioCajas(Programa& p);

// CLAVE_ENTRADA$ ("N") and CLAVE_SALIDA$ ("S"), each tried whatever the
// other did; then ClaveEntrada false and ClaveSalida true.
void AnadeClavesMovCaja(Programa& p);

// Z_IMP_DTALL_MOV ("N"), then ZImpDtallMov false; MAIL_DTALL_MOV ("N"),
// then MailDtallMov false. A failed insert ends it there.
void AnadeDetalleMovimientos(Programa& p);

// TIPO_MONEDA ("EURO"); TipoMoneda "EURO" in every case.
void AnadeTipoMoneda(Programa& p);

// TRASPASO_MESA_PVP ("S"); TraspasoMesaPvp "S" after the insert, "N" for
// this run when it fails.
void AnadeTraspasoMesaPvp(Programa& p);

// CAJA_LUGAR ("N"), then CajaLugar false; nothing when the insert fails.
void AnadeCajaLugar(Programa& p);

// Makes sure the orders service place and its pseudo-table exist
// (CrearLugarYMesaPedidos); an error ends it silently.
void CreaLugarPedidos(Programa& p);

#endif  // ZOV_CONFIG_ADDERS_GLOBALES_H_
