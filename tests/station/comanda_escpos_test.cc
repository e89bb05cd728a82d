/*
 * Checks the slip composed as raw ESC/POS bytes instead of being drawn on a page. A test changes
 * settings on p(), composes an order and compares either the text of the body or single byte
 * sequences. Settings have to be changed before composing, because the slip's data are taken from
 * p() anew on each call. The result also tells whether a line was printed and gives the ids of
 * lines that no section took.
 */
#include "station/comanda_escpos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "station/comanda_prueba.h"
#include "station/impresoras_lotes.h"

namespace {

using ::testing::ElementsAreArray;

class ComandaEscposTest : public ComandaPrueba {
 protected:
  ComandaEscpos Compone(const PedidoLote& pedido) {
    LoteImpresora lote;
    lote.Codigo = "COCINA";
    lote.Impresora = "COM4";
    return ComponerComandaEscpos(p(), DatosComandaDe(p()), lote, pedido);
  }

  // The text lines of the slip's body: after the table's line, up to the
  // foot's first blank line, the print modes left out.
  static std::vector<std::string> Cuerpo(const ComandaEscpos& comanda) {
    // A mode command is three bytes, ESC, "!" and the mode, and stands in front of the text, where
    // it would spoil the comparison. The search resumes at i because after the erase another
    // command may begin right there.
    std::string bytes = comanda.texto.Bytes("");
    for (size_t i = bytes.find("\x1b!"); i != std::string::npos; i = bytes.find("\x1b!", i)) {
      bytes.erase(i, 3);
    }
    std::vector<std::string> lineas;
    bool dentro = false;
    for (size_t desde = 0, hasta; (hasta = bytes.find("\r\n", desde)) != std::string::npos;
         desde = hasta + 2) {
      const std::string linea = bytes.substr(desde, hasta - desde);
      // The order of these three checks matters: the flag is set last, so the table's line itself
      // is not collected, and blank lines above it do not end the loop.
      if (dentro && linea.empty()) break;
      if (dentro) lineas.push_back(linea);
      if (linea == "MESA 12 de Terraza") dentro = true;
    }
    return lineas;
  }
};

TEST_F(ComandaEscposTest, TheLinesAreGroupedAndBlockedAsOnThePageSlip) {
  const std::string separador = " " + std::string(27, '-');
  // An update from 1 Sopa in course 1, without salt, to 2 in course 2.
  LineaLote cambiada = Linea(4, 2, "Sopa", "2", "1");
  cambiada.CantidadAnterior = "1";
  cambiada.GrupoAnterior = "1";
  cambiada.Calificador1Anterior = "Sin sal";
  // A quantity of 0 and a modifier of "0" both print nothing, so the bare text is expected.
  LineaLote nota = Linea(6, 0, "Sin prisa", "0", "5");
  nota.Calificador1 = "0";
  LineaLote con_extras = Linea(7, 1, "Bocadillo", "2");
  // The +1 comes out as "Porc.1 Con", and the ó as the single byte a2.
  con_extras.ArticulosPonerExtras = "#+1Jamón";
  struct Caso {
    const char* nombre;
    std::vector<LineaLote> lineas;
    bool agrupa;
    std::vector<std::string> cuerpo;
  };
  const std::vector<Caso> casos = {
      {"equal lines merge",
       {Linea(1, 1, "Ensalada"), Linea(2, 3, "Ensalada")},
       true,
       {"    PRIMEROS", "4  Ensalada", separador}},
      {"without grouping each prints",
       {Linea(1, 1, "Ensalada"), Linea(2, 3, "Ensalada")},
       false,
       {"    PRIMEROS", "1  Ensalada", "3  Ensalada", separador}},
      {"a cancellation below the separator",
       {Linea(3, 1, "Sopa", "2", "0", 2)},
       true,
       {separador, "*** ANULACION PRODUCTO", "1  Sopa"}},
      {"a change shows the article before and after",
       {cambiada},
       true,
       {"    SEGUNDOS", "2  Sopa", separador, "*** MODIFICACION PRODUCTO ",
        "*** Articulo Original ", "    PRIMEROS", "1  Sopa", "   > Sin sal",
        "*** Articulo modificado ", "    SEGUNDOS", "2  Sopa"}},
      {"a line without course, no quantity, no 0 modifier", {nota}, true, {separador, "Sin prisa"}},
      {"extras under the article",
       {con_extras},
       true,
       {"    SEGUNDOS", "1  Bocadillo", "   Porc.1 Con Jam\xa2n", separador}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // With grouping on, 1 + 3 salads print as one row of 4; with it off they stay two rows.
    p().Parte<AjustesFijadosAlLeer>().CocinaAgrupacion = c.agrupa;
    const ComandaEscpos comanda = Compone(Pedido(c.lineas));
    EXPECT_THAT(Cuerpo(comanda), ElementsAreArray(c.cuerpo));
    EXPECT_TRUE(comanda.HayLineasImpresas);
    EXPECT_TRUE(comanda.SinImprimir.empty());
  }
}

TEST_F(ComandaEscposTest, TheTextSizeChoosesTheBodysModeAndSeparator) {
  struct Caso {
    int16_t tamano;
    char modo;
    std::string separador;
  };
  // The mode is the third byte of ESC "!", where the bit 32 asks for double width. Modes 33 and 32
  // have it and go with 20 dashes; 14 and 20 lack it and go with 27.
  const Caso casos[] = {{0, 14, " " + std::string(27, '-')},
                        {2, 20, " " + std::string(27, '-')},
                        {3, 33, " " + std::string(20, '-')},
                        {7, 32, " " + std::string(20, '-')}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tamano);
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = c.tamano;
    const std::string bytes = Compone(Pedido({Linea(1, 1, "Ensalada")})).texto.Bytes("");
    EXPECT_NE(bytes.find(std::string("\x1b!") + c.modo + "1  Ensalada\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n" + c.separador + "\r\n"), std::string::npos);
  }
}

TEST_F(ComandaEscposTest, ALineNoSectionPrintsIsReportedAndTheCutFollowsTheSetting) {
  // A claim that is cancelled gets no block, and no later section takes a
  // cancelled line.
  const ComandaEscpos comanda = Compone(Pedido({Linea(8, 1, "Flan", "1", "6", 2)}));
  // Nothing was printed, and the id 8 comes back in SinImprimir, so the line does not vanish
  // unnoticed.
  EXPECT_FALSE(comanda.HayLineasImpresas);
  EXPECT_EQ(comanda.SinImprimir, std::vector<int64_t>{8});
  // The cut command is the last two bytes of the slip: ESC m here, ESC i once TicketCorto is set.
  const std::string parcial = comanda.texto.Bytes("");
  EXPECT_EQ(parcial.substr(parcial.size() - 2), "\x1bm");
  p().Parte<AjustesImpresion>().TicketCorto = true;
  const std::string entera = Compone(Pedido({Linea(1, 1, "Flan")})).texto.Bytes("");
  EXPECT_EQ(entera.substr(entera.size() - 2), "\x1bi");
}

}  // namespace
