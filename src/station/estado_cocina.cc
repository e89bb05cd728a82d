/*
 * Answers whether lines and whole tables are done with the kitchen, and asks for a preparation
 * time. The line checks read the line store on each call instead of the flags in memory.
 * PedirHoraPreparacion runs PideParteHora twice, and the two sides exchange proposal and answer
 * with the keypad through the shared fields of Nucleo.
 */
#include "station/estado_cocina.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/dialogos.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "platform/regional.h"
#include "salesrules/lineas_ticket.h"

namespace {

constexpr char kDialogoTeclado[] = "FrmClave";

// One step of the preparation time: the value handed back, 0 when it is
// not numeric (which marks the entry invalid), asked again while it is out
// of 0..maximo.
int16_t PideParteHora(Programa& p, const char* texto, int propuesta, int16_t maximo,
                      bool& invalida) {
  EstadoNucleo& n = p.Nucleo();
  // Without a keypad the proposal itself is read back as the answer: at 09:05 the two steps give 9
  // and 5.
  const bool con_teclado =
      !p.Pantalla().Unattended() && p.Parte<AnfitrionDialogos>().Existe(kDialogoTeclado);
  int16_t valor = 0;
  do {
    char propuesto[16];
    // Inside the loop, so each new try starts from the proposal again and not from the rejected
    // value.
    std::snprintf(propuesto, sizeof propuesto, "%02d", propuesta);
    n.Cancelado = false;
    n.ValorIntroducido = propuesto;
    n.TextoMensaje = texto;
    if (con_teclado) p.Parte<AnfitrionDialogos>().MuestraModal(kDialogoTeclado);
    if (!platform::IsNumeric(n.ValorIntroducido)) {
      // 0 is in range, so an entry that is not numeric ends the loop instead of being asked again.
      n.ValorIntroducido = "0";
      invalida = true;
    }
    valor = platform::CInt(n.ValorIntroducido);
  } while (valor > maximo || valor < 0);
  n.ValorIntroducido.clear();
  n.Cancelado = false;
  return valor;
}

}  // namespace

bool LineaFueraOffice(Programa& p, const std::string& nlinea) {
  return LineaFueraOffice(p, p.Parte<SesionVenta>().MesaActual(), nlinea);
}

bool LineaFueraOffice(Programa& p, const std::string& mesa, const std::string& nlinea) {
  platform::Recordset rs = LeerLineaMesa(p, mesa, nlinea);
  const platform::Variant& lugar = rs["Lugarpreparacion"];
  const platform::Variant& cocina = rs["cocina"];
  // Worked out first, because the || below then skips the place of a line already in the kitchen,
  // which may be Null.
  const bool en_cocina = !cocina.IsNull() && cocina.AsBool();
  // A Null place of a line still to send is an invalid use of Null, as it
  // reaches the text comparison.
  const bool fuera = en_cocina || lugar.AsText() == "0" || EstaEnListaLugares(p, lugar.AsText());
  rs.Close();
  return fuera;
}

bool TodoEnviadoCocina(Programa& p) { return TodoEnviadoCocina(p, p.Parte<SesionVenta>()); }

bool TodoEnviadoCocina(Programa& p, const MesaEnCurso& m) {
  const std::vector<LineaPedido>& lineas = m.LineasMesa;
  int pendientes = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (EstaEnCocina(p, m.MesaActual(), lineas[i].Nlinea)) continue;
    if (lineas[i].LugarPreparacion != "0") ++pendientes;
  }
  return pendientes == 0;
}

void PedirHoraPreparacion(Programa& p) {
  // Read once, so hour and minutes belong to the same instant even when the hour turns between the
  // two steps.
  const platform::DateTime ahora = p.Reloj().Now();
  const int hora_propuesta = platform::CInt(platform::FormatDate(ahora, "hh"));
  const int minutos_propuestos = platform::CInt(platform::FormatDate(ahora, "nn"));
  bool invalida = false;
  // Both steps share invalida, which is only ever set to true, so one bad part spoils the whole
  // time. The minutes are asked even after a bad hour.
  const int16_t hora = PideParteHora(p, "Hora Preparación", hora_propuesta, 23, invalida);
  const int16_t minutos = PideParteHora(p, "Minutos", minutos_propuestos, 59, invalida);
  SesionVenta& s = p.Parte<SesionVenta>();
  if (invalida) {
    s.HoraPedida("");
    return;
  }
  char texto[16];
  // 9 and 5 become "09:05".
  std::snprintf(texto, sizeof texto, "%02d:%02d", hora, minutos);
  s.HoraPedida(texto);
}
