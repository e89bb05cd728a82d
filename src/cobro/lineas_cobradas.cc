#include "cobro/lineas_cobradas.h"

#include <cstdint>
#include <map>

#include "core/dinero.h"
#include "core/errores.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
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

bool TomaLineasMostradas(Programa& p, const std::string& mesa,
                         const std::vector<LineaPedido>& mostradas) {
  // Each shown line by its number; a number shown twice is a line the
  // second delete would not find.
  std::map<int64_t, const LineaPedido*> buscadas;
  std::vector<std::string> numeros;
  for (size_t i = 1; i < mostradas.size(); ++i) {
    const int64_t n = EnteroSql(mostradas[i].Nlinea, "Numero de linea");
    if (!buscadas.emplace(n, &mostradas[i]).second) throw MesaCambiada(mesa);
    numeros.push_back(mostradas[i].Nlinea);
  }
  // The table's lines read once, not one statement a line: inside the
  // sale's transaction no other till changes them before the delete.
  platform::Recordset rs = LeerLineasMesa(p, mesa);
  size_t filas = 0;
  size_t vistas = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    ++filas;
    const platform::Variant& n = rs["Nlinea"];
    if (n.IsNull()) continue;
    auto buscada = buscadas.find(n.AsInt());
    if (buscada == buscadas.end()) continue;
    if (!ComoSeMostro(rs, *buscada->second)) throw MesaCambiada(mesa);
    ++vistas;
  }
  rs.Close();
  if (vistas != buscadas.size()) throw MesaCambiada(mesa);
  if (numeros.empty()) return filas > 0;
  if (BorrarLineasDeMesa(p, mesa, numeros) != static_cast<int64_t>(numeros.size())) {
    throw MesaCambiada(mesa);
  }
  return filas > vistas;
}

void RecargaMesaCambiada(Programa& p, const std::string& mesa) {
  const std::string texto = TextoMesaCambiada(mesa);
  AnotaEnPanel(p, texto);
  EscribeLog(p, texto);
  cambiomesa(p, mesa);
}

void AvisaMesaCambiada(Programa& p, const std::string& mesa) {
  const std::string texto = TextoMesaCambiada(mesa);
  EscribeLog(p, texto);
  cambiomesa(p, mesa);
  // Where the waiter looks, over the table as it stands now.
  ConRegistro(p, "frmmensahetiemposhow ", [&] { MuestraAviso(p, texto); });
}

void RecargaMesaCambiada(Programa& p, MesaEnCurso& m, const std::string& mesa) {
  const std::string texto = TextoMesaCambiada(mesa);
  AnotaEnPanel(p, texto);
  EscribeLog(p, texto);
  CargaMesaEnCurso(p, m, mesa);
}
