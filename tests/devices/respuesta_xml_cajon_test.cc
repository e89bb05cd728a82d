/*
 * Checks how LeeRespuestaXmlCajon turns a drawer's xml reply file into an amount, first by direct
 * calls and then through the modal window kFrmXml. The query name passed with the file decides
 * which elements count, and -1 is the answer for a reply that gives no amount. Direct cases get
 * the result as the return value, while the window takes its file and query from
 * EstadoCajonAutomatico and leaves the amount there.
 */
#include "devices/respuesta_xml_cajon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogos.h"
#include "devices/dispositivos_prueba.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_xml.h"
#include "platform/screen.h"

namespace {

class RespuestaXmlCajonTest : public DispositivosTest {
 protected:
  // Writes to one fixed path, so each call replaces the reply of the call before and a test can
  // run many replies in turn.
  double Lee(const std::string& xml, const std::string& consulta = "NIVELES") {
    Escribe("C:\\cash\\resp\\r.OK", xml);
    return LeeRespuestaXmlCajon(p(), "C:\\cash\\resp\\r.OK", consulta);
  }
};

TEST_F(RespuestaXmlCajonTest, LevelRepliesSumDenominationsTimesCountsUpToTheCassette) {
  struct Caso {
    const char* que;
    const char* xml;
    const char* consulta;
    double total;
  };
  // Denominations are in cents: the flat case is 500 x 2 + 1000 x 1 = 2000, that is 20, and the
  // cassette's own 7 is not added. ImporteCassette ends the sum, so pairs after it are ignored and
  // a reply that starts with it gives 0. With NIVELESCIRCULANTE the count is NivelReciclador, 500
  // x 2 = 10, not the 9 of Cantidad. Withdrawals and loads give their last amount, not a sum, and
  // it is already in whole units, with a decimal comma accepted.
  const Caso casos[] = {
      {"flat",
       "<r><Pieza>500</Pieza><Cantidad>2</Cantidad><Pieza>1000</Pieza><Cantidad>1</Cantidad>"
       "<ImporteCassette>7</ImporteCassette></r>",
       "NIVELES", 20},
      {"any case and blanks",
       "<r><PIEZA> 500 </PIEZA><cantidad> 2 </cantidad><importecassette>0"
       "</importecassette></r>",
       "NIVELES", 10},
      {"nested blocks",
       "<r>\n <d><Pieza>200</Pieza><Tipo>M</Tipo><Cantidad>3</Cantidad></d>\n"
       " <d><Pieza>5</Pieza><Cantidad>3</Cantidad></d><x><ImporteCassette>1"
       "</ImporteCassette></x></r>",
       "NIVELES", 6 + 0.05 * 3},
      {"pairs after the cassette",
       "<r><Pieza>100</Pieza><Cantidad>1</Cantidad><ImporteCassette>0"
       "</ImporteCassette><Pieza>100</Pieza><Cantidad>9</Cantidad></r>",
       "NIVELES", 1},
      {"cassette first",
       "<r><ImporteCassette>0</ImporteCassette><Pieza>100</Pieza>"
       "<Cantidad>1</Cantidad></r>",
       "NIVELES", 0},
      {"a prefix is another name",
       "<r xmlns:a=\"u\"><a:Pieza>100</a:Pieza><a:Cantidad>1</a:Cantidad>"
       "<Pieza>200</Pieza><Cantidad>1</Cantidad><ImporteCassette>0"
       "</ImporteCassette></r>",
       "NIVELES", 2},
      {"circulating levels count NivelReciclador",
       "<r><Pieza>500</Pieza><Cantidad>9</Cantidad><NivelReciclador>2</NivelReciclador>"
       "<ImporteCassette>0</ImporteCassette></r>",
       "NIVELESCIRCULANTE", 10},
      {"withdrawal: the last amount",
       "<r><importeretirado>5</importeretirado><importeretirado>12,5"
       "</importeretirado></r>",
       "RETIRADACASSETTE", 12.5},
      {"withdrawal without amount", "<r><Pieza>5</Pieza></r>", "RETIRADACASSETTE", 0},
      {"load", "<r><ImporteCARGADO>3</ImporteCARGADO><importecargado>40</importecargado></r>",
       "INGRESO", 40},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_DOUBLE_EQ(Lee(c.xml, c.consulta), c.total);
  }
}

TEST_F(RespuestaXmlCajonTest, UnreadableRepliesGiveMinusOneWithALogLine) {
  // One fault per reply: a root left open, an entity declared in the DTD, an external DTD, no
  // ImporteCassette, a denomination in letters and one far too large. The entity reply would give
  // 5 if it were expanded, so -1 shows that it is refused.
  const char* casos[] = {
      "<r><Pieza>500</Pieza>",
      "<!DOCTYPE r [<!ENTITY e \"500\">]><r><Pieza>&e;</Pieza><Cantidad>1</Cantidad>"
      "<ImporteCassette>0</ImporteCassette></r>",
      "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\"><r/>",
      "<r><Pieza>500</Pieza><Cantidad>2</Cantidad></r>",
      "<r><Pieza>cinco</Pieza><Cantidad>2</Cantidad><ImporteCassette>0</ImporteCassette></r>",
      // A denomination no till holds.
      "<r><Pieza>100000000000000000</Pieza><Cantidad>2</Cantidad><ImporteCassette>0</"
      "ImporteCassette></r>",
  };
  for (const char* xml : casos) {
    SCOPED_TRACE(xml);
    EXPECT_DOUBLE_EQ(Lee(xml), -1);
    // rfind with position 0 tests that the line starts with this text, so whatever follows the
    // path is left free.
    EXPECT_EQ(
        prueba_.Log().back().rfind("Respuesta xml del cajon no valida C:\\cash\\resp\\r.OK", 0),
        0u);
  }
  // One character over the limit is already refused.
  EXPECT_DOUBLE_EQ(Lee(std::string(kMaximoRespuestaXml + 1, ' ')), -1);
  // An unknown query is logged with its own line, which names the query and not the file.
  EXPECT_DOUBLE_EQ(Lee("<r/>", "OTRA"), -1);
  EXPECT_EQ(prueba_.Log().back(), "Respuesta xml del cajon de tipo desconocido OTRA");
}

TEST_F(RespuestaXmlCajonTest, TwoRepliesInARowAreIndependent) {
  // This reply fails after a complete pair and a lone denomination. Had its 100 x 1 been kept, the
  // next reply would give 3 instead of 2.
  EXPECT_DOUBLE_EQ(Lee("<r><Pieza>100</Pieza><Cantidad>1</Cantidad><Pieza>7</Pieza></r>"), -1);
  EXPECT_DOUBLE_EQ(Lee("<r><Pieza>100</Pieza><Cantidad>2</Cantidad>"
                       "<ImporteCassette>0</ImporteCassette></r>"),
                   2);
}

TEST_F(RespuestaXmlCajonTest, TheWalkShowsEveryNodeAndTheTextItBuilt) {
  Escribe("C:\\cash\\resp\\r.OK",
          "<r>\n <d><Pieza>500</Pieza><Cantidad>2</Cantidad></d>"
          "<ImporteCassette>7</ImporteCassette></r>");
  LecturaXmlCajon lectura;
  EXPECT_DOUBLE_EQ(LeeRespuestaXmlCajon(p(), "C:\\cash\\resp\\r.OK", "NIVELES", &lectura), 10);
  // Each level indents by two spaces and a text sits one level below its element. The line break
  // and blank between the elements are not listed.
  EXPECT_EQ(lectura.nodos,
            (std::vector<std::string>{"<r>", "  <d>", "    <Pieza>", "      500", "    <Cantidad>",
                                      "      2", "  <ImporteCassette>", "    7"}));
  // The pair is built as " 500=2#" and the cassette amount as "$7$".
  EXPECT_EQ(lectura.texto, " 500=2#$7$");
}

// The window the reply reader opens: it reads the reply of the kind asked
// 20 ms after it opens and closes itself, whatever the kind.
TEST_F(RespuestaXmlCajonTest, TheReaderWindowLeavesTheResultAndClosesByItself) {
  struct Caso {
    const char* consulta;
    double importe;
  };
  // One reply holds both levels and a withdrawal, so only the query makes the results differ.
  Escribe("C:\\cash\\resp\\r.OK",
          "<r><Pieza>500</Pieza><Cantidad>2</Cantidad><ImporteCassette>7</ImporteCassette>"
          "<importeretirado>4</importeretirado></r>");
  EstadoCajonAutomatico& e = p().Parte<EstadoCajonAutomatico>();
  for (const Caso& c : {Caso{"NIVELES", 10}, Caso{"RETIRADACASSETTE", 4}, Caso{"OTRA", -1}}) {
    SCOPED_TRACE(c.consulta);
    e.CajonXmlFichero = "C:\\cash\\resp\\r.OK";
    e.CajonXmlConsulta = c.consulta;
    // No case expects 99, so a window that left the field alone would fail here, also in the case
    // that expects -1.
    e.CajonXmlImporte = 99;
    const int64_t antes = Ahora();
    p().Parte<AnfitrionDialogos>().MuestraModal(kFrmXml);
    EXPECT_DOUBLE_EQ(e.CajonXmlImporte, c.importe);
    EXPECT_EQ(Ahora() - antes, 20);
    EXPECT_EQ(p().Pantalla().ModalShows().back(), kFrmXml);
  }
  // Closed before it read anything (the program ending): no amount.
  e.CajonXmlConsulta = "NIVELES";
  p().Pantalla().BeginClosing();
  p().Parte<AnfitrionDialogos>().MuestraModal(kFrmXml);
  EXPECT_DOUBLE_EQ(e.CajonXmlImporte, -1);
}

}  // namespace
