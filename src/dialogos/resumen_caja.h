#ifndef ZOV_DIALOGOS_RESUMEN_CAJA_H_
#define ZOV_DIALOGOS_RESUMEN_CAJA_H_

#include <string>
#include <vector>

#include "platform/forms.h"

class Programa;

// The forms of the drawer key with the automatic drawer (FrmCajonAutomatico)
// and of the closing key (FrmCierreCaja), tables/teclas_mesa.h. Their keys
// hand them nothing and read nothing back (each key sets Cancelado itself),
// so both show what this till knows of its cash session and close with
// "Salir"; they write nothing and leave every exchange value as it was.

// What the till knows, one text per line, read afresh (every value bound):
// "Caja " and CajaDefecto with its description; the session of
// EstadoSesion ("Sesión abierta desde " and FechaInicio, "Sesión cerrada el "
// and FechaCierre as DD/MM/YYYY, or "Sesión sin iniciar" without a row); the
// opening cash of the open day ("Dinero inicial: " and the sum of its
// "INICIACAJA" movements, Z 0, as 0.00); the drawer openings without a sale
// not yet in a Z closing ("Aperturas de cajón: " and the sum of Veces); and
// "Operador: " with NombreOperadorActual. A part that cannot be read is
// logged as `registro` and its description and left out.
std::vector<std::string> ResumenSesionCaja(Programa& p, const std::string& registro);

// One of the two forms: its name and title; the summary on LblResumen.
class FrmResumenCaja final : public platform::Form {
 public:
  FrmResumenCaja(Programa& p, const std::string& nombre, const std::string& titulo);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::Label LblResumen{this, "LblResumen"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  Programa& p_;
  const std::string nombre_;
};

#endif  // ZOV_DIALOGOS_RESUMEN_CAJA_H_
