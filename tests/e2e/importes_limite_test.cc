// Amounts no till can hold, on lines another terminal wrote and in close
// orders, through the real program's station: each order is refused naming
// its order, its table, the line and the field; nothing is recorded as
// another amount, and the good order beside them is collected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

std::string SinSalto(std::string s) {
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

TEST(ImportesLimiteReal, LinesAndOrdersBeyondTheBoundAreRefusedByNameAndNothingIsRecorded) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  const auto orden = [&inst](int mesa, const std::string& clientes) {
    return SinSalto(
        inst.Sql("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
                 "FormaPago2, Tipodocumento, Lineas, Clientes, operador, cliente) VALUES (" +
                 std::to_string(mesa) + ", 0, 2, 2, 'CON', 'CON', '', 'T', '', '" + clientes +
                 "', '', 1); SELECT max(nlinea) FROM OrdenesImpresion;"));
  };
  struct Caso {
    int mesa;
    std::string precio;  // the water's amount, as SQL
    std::string clientes;
    std::string motivo;  // what the log says after "linea N: " or the entry
  };
  const std::vector<Caso> casos = {
      {1, "1e17", "0", "Punitario fuera de limites (1e+17)"},
      {2, "1e20", "0", "Punitario fuera de limites (1e+20)"},
      {3, "-1e20", "0", "Punitario fuera de limites (-1e+20)"},
      {4, "1e308", "0", "Punitario fuera de limites (1e+308)"},
      {5, "'NaN'", "0", "Punitario no es un numero (NaN)"},
      // A good table, whose order splits it into a document of an amount no
      // till holds.
      {6, "3.6", "100000000000000000#0#0#0#CON", "importe fuera de limites (1e+17)"},
  };
  std::vector<std::string> ordenes;
  for (const Caso& c : casos) {
    LineasDeOtroTerminal(inst, c.mesa);
    inst.Sql("UPDATE mesas SET Precio = " + c.precio + ", Punitario = " + c.precio +
             " WHERE NMESA = '" + std::to_string(c.mesa) + "' AND CODIGO = '403'");
    ordenes.push_back(orden(c.mesa, c.clientes));
  }
  // And a good one, collected beside them.
  LineasDeOtroTerminal(inst, 7);
  const std::string buena = orden(7, "0");

  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "2"}, 120);
  ASSERT_EQ(s.codigo, 0) << s.texto;

  EXPECT_EQ(inst.Sql("SELECT group_concat(Mesa || ':' || Importe, ' ') FROM VentasSinZeta"),
            "7:12.1\n")
      << "no sale with another amount";
  EXPECT_EQ(
      inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0 AND nlinea <> " + buena),
      "0\n")
      << "each refused order is done with";
  const std::vector<std::string> log = inst.Log();
  for (size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(casos[i].mesa);
    const std::string nombrada = "Orden de cierre " + ordenes[i] + " de la mesa " +
                                 std::to_string(casos[i].mesa) + " rechazada: ";
    bool hallada = false;
    for (const std::string& l : log) {
      hallada = hallada || (l.find(nombrada) != std::string::npos &&
                            l.find(casos[i].motivo) != std::string::npos);
    }
    EXPECT_TRUE(hallada) << nombrada << casos[i].motivo << "\n" << ::testing::PrintToString(log);
    // Loading the table names the line too.
    if (casos[i].mesa != 6) {
      bool cargada = false;
      for (const std::string& l : log) {
        cargada = cargada || (l.find("CargarMesa mesa " + std::to_string(casos[i].mesa) +
                                     " linea ") != std::string::npos &&
                              l.find(casos[i].motivo) != std::string::npos);
      }
      EXPECT_TRUE(cargada) << ::testing::PrintToString(log);
    }
    // The table keeps its lines as they were.
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" +
                       std::to_string(casos[i].mesa) + "'"),
              "2\n");
  }
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("92.233"), std::string::npos) << l;
  }
}

}  // namespace
