#include "cobro/lineas_cobradas.h"

#include "core/dinero.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "platform/database.h"
#include "station/ciclo_panel.h"
#include "tables/mesa_actual.h"

namespace {

std::string TextoMesaCambiada(const std::string& mesa) {
  return "Mesa " + mesa + " cambiada en otro puesto: cobro no grabado, mesa cargada de nuevo";
}

// The line as the store holds it is the one shown.
bool ComoSeMostro(platform::Recordset& rs, const LineaPedido& l) {
  const auto numero = [&](const char* campo) {
    return rs[campo].IsNull() ? 0.0 : rs[campo].AsDouble();
  };
  const std::string codigo = rs["Codigo"].IsNull() ? "" : rs["Codigo"].AsText();
  return codigo == l.Codigo && AMilesimas(numero("Cantidad")) == AMilesimas(l.Cantidad) &&
         ACentimos(numero("Precio")) == ACentimos(l.Precio);
}

}  // namespace

MesaCambiada::MesaCambiada(const std::string& mesa)
    : std::runtime_error(TextoMesaCambiada(mesa)), mesa_(mesa) {}

void TomaLineasMostradas(Programa& p, const std::string& mesa,
                         const std::vector<LineaPedido>& mostradas) {
  for (size_t i = 1; i < mostradas.size(); ++i) {
    const LineaPedido& l = mostradas[i];
    platform::Recordset rs = LeerLineaMesa(p, mesa, l.Nlinea);
    const bool esta = !rs.Eof() && ComoSeMostro(rs, l);
    rs.Close();
    if (!esta || BorrarLineaMesa(p, mesa, l.Nlinea) != 1) throw MesaCambiada(mesa);
  }
}

bool QuedanLineasEnMesa(Programa& p, const std::string& mesa) {
  platform::Recordset rs = LeerLineasMesa(p, mesa);
  const bool quedan = !rs.Eof();
  rs.Close();
  return quedan;
}

void RecargaMesaCambiada(Programa& p, const std::string& mesa) {
  const std::string texto = TextoMesaCambiada(mesa);
  AnotaEnPanel(p, texto);
  EscribeLog(p, texto);
  cambiomesa(p, mesa);
}

void RecargaMesaCambiada(Programa& p, MesaEnCurso& m, const std::string& mesa) {
  const std::string texto = TextoMesaCambiada(mesa);
  AnotaEnPanel(p, texto);
  EscribeLog(p, texto);
  CargaMesaEnCurso(p, m, mesa);
}
