/*
 * Exercises the line array of the current table, in which entry 0 is a placeholder and real lines
 * count from 1. Loading, writing, changing and removing lines must keep that entry in place and
 * refuse it as a line. The last test covers the copy taken before an offers pass, which has to be
 * saved before the pass edits the lines so that they can be restored.
 */
#include "data/lineas_mesa_actual.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

LineaPedido Linea(const std::string& codigo) {
  LineaPedido l;
  l.Codigo = codigo;
  return l;
}

// Includes entry 0, so the positions in the result are the indexes of the lines.
std::vector<std::string> Codigos(const LineasMesaActual& l) {
  std::vector<std::string> codigos;
  for (const LineaPedido& linea : l) codigos.push_back(linea.Codigo);
  return codigos;
}

using Textos = std::vector<std::string>;

TEST(LineasMesaActualTest, LinesStartAtOneWhateverTheyAreLoadedFrom) {
  LineasMesaActual l;
  EXPECT_EQ(l.Cuantas(), 0);
  EXPECT_EQ(l.Siguiente(), 1);
  l.Carga({});
  EXPECT_EQ(Codigos(l), Textos{""}) << "an empty load still keeps entry 0";
  // The first loaded element becomes entry 0 whatever it holds, so three elements make two lines
  // and the next index is 3.
  l.Carga({Linea("0"), Linea("A"), Linea("B")});
  EXPECT_EQ(l.Cuantas(), 2);
  EXPECT_EQ(l.Siguiente(), 3);
  l.Vacia();
  EXPECT_EQ(Codigos(l), Textos{""});
}

TEST(LineasMesaActualTest, AWrittenLineGrowsTheArrayOrReplacesTheLineAtItsIndex) {
  LineasMesaActual l;
  l.Pon(1, Linea("A"));
  // Writing past the end fills the gap: entry 2 exists afterwards as a blank line.
  l.Pon(3, Linea("C"));
  EXPECT_EQ(Codigos(l), (Textos{"", "A", "", "C"}));
  l.Pon(1, Linea("Z"));
  EXPECT_EQ(Codigos(l), (Textos{"", "Z", "", "C"}));
  EXPECT_THROW(l.Pon(0, Linea("X")), std::out_of_range);
  EXPECT_EQ(Codigos(l), (Textos{"", "Z", "", "C"}));
}

TEST(LineasMesaActualTest, OnlyALineCanBeChanged) {
  LineasMesaActual l;
  l.Carga({{}, Linea("A")});
  l.Cambia(1, [](LineaPedido& linea) { linea.Cantidad = 3; });
  EXPECT_EQ(l[1].Cantidad, 3);
  // Index 2 is one past the last line. The callback must not run for either index, as it would get
  // a line that does not exist.
  for (size_t fuera : {size_t{0}, size_t{2}}) {
    bool llamada = false;
    EXPECT_THROW(l.Cambia(fuera, [&](LineaPedido&) { llamada = true; }), std::out_of_range);
    EXPECT_FALSE(llamada) << fuera;
  }
}

TEST(LineasMesaActualTest, RemovedLinesCloseUpAndEntryZeroStays) {
  LineasMesaActual l;
  EXPECT_FALSE(l.QuitaSi([](const LineaPedido&) { return true; }));
  // Entry 0 matches the condition too but stays, so only the X at index 2 goes and B moves down
  // from 3 to 2.
  l.Carga({Linea("X"), Linea("A"), Linea("X"), Linea("B")});
  EXPECT_TRUE(l.QuitaSi([](const LineaPedido& linea) { return linea.Codigo == "X"; }));
  EXPECT_EQ(Codigos(l), (Textos{"X", "A", "B"}));
  EXPECT_FALSE(l.QuitaSi([](const LineaPedido& linea) { return linea.Codigo == "X"; }));
}

TEST(LineasMesaActualTest, TheOffersPassIsUndoneToTheLinesItFound) {
  LineasMesaActual l;
  l.Carga({{}, Linea("A")});
  // The returned reference is the live array, while the saved copy is separate: edits made through
  // it show in the lines but leave the copy at two entries.
  std::vector<LineaPedido>& pase = l.GuardaAntesDeOfertas();
  pase.push_back(Linea("B"));
  pase[1].Precio = 1;
  EXPECT_EQ(Codigos(l), (Textos{"", "A", "B"}));
  EXPECT_EQ(l.AntesDeOfertas().size(), 2u);
  l.RestauraAntesDeOfertas();
  EXPECT_EQ(Codigos(l), (Textos{"", "A"}));
  EXPECT_EQ(l[1].Precio, 0);
  l.OlvidaAntesDeOfertas();
  EXPECT_TRUE(l.AntesDeOfertas().empty());
}

}  // namespace
