// The offers passes of the bill over the current table's lines and the
// labels they set: the generic customer's pass, the customer's own pass and
// the dispatcher the bill roads call.

#include "tables/ofertas_mesa.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/lineas_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "masterdata/maestros_prueba.h"
#include "masterdata/ofertas.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/documento_impresion.h"
#include "tables/mesa_actual.h"

namespace {

using platform::Variant;

// One line of the table: article, family, quantity, unit price, VAT rate
// and points; its amount is quantity x unit price.
struct L {
  // Cases give just the leading values and leave the rest to the defaults: {"C1", "F1", 3} is
  // three units at 2, amount 6, VAT 10 and no points.
  std::string codigo;
  std::string familia = "F1";
  double cantidad = 1;
  double punitario = 2;
  double iva = 10;
  int32_t puntos = 0;
};

// The result starts at 0, without the unused first entry of the session's lines: it is input for
// storing, and the load of the table adds that entry.
std::vector<LineaPedido> Lineas(const std::vector<L>& filas) {
  std::vector<LineaPedido> lineas;
  for (const L& f : filas) {
    LineaPedido l;
    l.Codigo = f.codigo;
    l.CodigoFamilia = f.familia;
    l.Descripcion = "Art " + f.codigo;
    l.TipoArticulo = "N";
    l.Cantidad = f.cantidad;
    l.Punitario = f.punitario;
    l.Precio = f.cantidad * f.punitario;
    l.IvaArticulo = f.iva;
    l.Puntos = f.puntos;
    lineas.push_back(l);
  }
  return lineas;
}

// An offer valid all day every day.
Oferta Fila(const std::string& norden, const std::string& descripcion, const std::string& articulo,
            const std::string& tipo, double dto = 0, const std::string& familia = "F1",
            bool por_familia = false) {
  // The order changes on the way: the family goes ahead of the article, and por_familia ahead of
  // the discount. Family and article are both texts, so swapping them would compile and quietly
  // make an offer for the wrong thing.
  return OfertaTodoElDia(norden, descripcion, familia, articulo, tipo, por_familia, dto);
}

// Entries 1 on, as the offers' load leaves them.
std::vector<Oferta> Desde1(const std::vector<Oferta>& ofertas) {
  // One default entry fills position 0; an offer placed there would not be looked at by code that
  // counts from 1.
  std::vector<Oferta> r(1);
  r.insert(r.end(), ofertas.begin(), ofertas.end());
  return r;
}

std::vector<double> Precios(const std::vector<LineaPedido>& lineas) {
  std::vector<double> r;
  for (size_t i = 1; i < lineas.size(); ++i) r.push_back(lineas[i].Precio);
  return r;
}

std::vector<std::string> Descripciones(const std::vector<LineaPedido>& lineas) {
  std::vector<std::string> r;
  for (size_t i = 1; i < lineas.size(); ++i) r.push_back(lineas[i].Descripcion);
  return r;
}

// The VAT, price and description of the lines, one text per line.
std::string Vistas(const std::vector<LineaPedido>& lineas) {
  // Writes quantity, amount and description with a decimal comma, and [O] on a line in an offer. A
  // line of 2.5 units at 2 reads "2,5x5 Art C1|"; the amount is the whole line's, not the unit
  // price.
  std::string r;
  for (size_t i = 1; i < lineas.size(); ++i) {
    r += platform::CStr(lineas[i].Cantidad) + "x" + platform::CStr(lineas[i].Precio) + " " +
         lineas[i].Descripcion + (lineas[i].EnOferta ? " [O]" : "") + "|";
  }
  return r;
}

// A test installation with the sales window loaded, offers in use and the
// clock on Tuesday 15/12/2026 10:30; article C1 costs 1,50 at tariff 2.
// Table 12, in place 1, is the one the tests make current.
class OfertasMesaTest : public ::testing::Test {
 protected:
  // `access`: the main database in the Access form.
  explicit OfertasMesaTest(bool access = false)
      : inst_(access ? Dialecto::kAccess : Dialecto::kSqlServer) {
    // The window's load empties LineasMesa, so it comes first.
    Ventana();
    // The dispatcher skips both passes with this off, so it is on by default and the dispatcher's
    // test turns it off for one case.
    p().Parte<AjustesOfertasBonos>().UsarOfertas = true;
    // The second price is what the tariff offers fall back on: C1 goes from 2 to 1.5 and C2 from 3
    // to 2.25.
    Sql("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, PVP2) VALUES "
        "('C1', 'F1', 'Cana', 2, 1.5), ('C2', 'F1', 'Vino', 3, 2.25)");
    // A place with its tariffs: the table opens without a failed step.
    Sql("INSERT INTO LugaresServicios (Codigo, Nombre, Tarifa, TarifaNocturna, TarifaFinSemana, "
        "TarifaFestivo) VALUES ('1', 'Sala', '1', '1', '1', '1')");
    Sql("INSERT INTO DefMesas (nMesa, Descripcion, Lugar, MesaAbierta, Impreso, Modificado) "
        "VALUES (12, 'Mesa 12', '1', 0, 0, 0)");
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    // Entry 0 is left empty here too, with the two rates used by the tests' lines in positions 1
    // and 2.
    tipos.assign(3, TotalesIva{});
    tipos[1].CodigoIva = 10;
    tipos[2].CodigoIva = 21;
    // Taken after the preparation, so Log() returns what the test itself caused.
    log_antes_ = prueba_.Log().size();
    LiberaConexion(p());
  }

  Programa& p() { return prueba_.p(); }
  SesionVenta& s() { return p().Parte<SesionVenta>(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  // The test's own statements leave Connection1 released, as the print
  // station's cycle leaves it before every road of the sales screen.
  void Sql(const std::string& sql, const std::vector<Variant>& valores = {}) {
    DE(p()).Connection1().Execute(sql, valores);
    LiberaConexion(p());
  }

  // The table's lines, stored in place of those it had and the table made
  // current as the sales screen does (cambiomesa); the total shown before
  // the offers (LblTotal) and the offers of the table OfertasCopia keeps.
  void Mesa(const std::vector<L>& lineas, const std::string& total) {
    // A test calls this once per case on the same table, so the lines of the case before, already
    // split by its offers, must go first.
    BorrarLineasMesa(p(), "12");
    for (const LineaPedido& l : Lineas(lineas)) InsertarLineaMesa(p(), ValoresGuardados("12", l));
    // The customer and discount the case set are the table's own: made
    // current, a table reads them from its row.
    const SesionVenta& antes = s();
    // The row takes the customer and discount from the session, including those left by the case
    // before. A test that needs a given discount must therefore call CargaDescuento after Mesa,
    // not before. An empty customer or "0" is stored as Null.
    Sql("UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE nMesa = 12",
        {antes.ClienteMesa().empty() || antes.ClienteMesa() == "0" ? Variant::Null()
                                                                   : Variant(antes.ClienteMesa()),
         Variant(antes.PorcentajeDescuento())});
    cambiomesa(p(), "12");
    LiberaConexion(p());
    // Set last, after the table has been loaded, so the passes start from the total the case
    // gives.
    Ventana().LblTotal.SetCaption(total);
  }
  void EnVigor(const std::vector<Oferta>& ofertas) {
    // This is the generic customer's list. The customer's own pass takes its offers from the
    // Ofertas table instead.
    p().Parte<OfertasMemoria>().OfertasCopia = Desde1(ofertas);
  }
  // Today's daily log since the fixture was made.
  std::vector<std::string> Log() {
    std::vector<std::string> log = prueba_.Log();
    // Relies on the log not being shorter than at the mark, as it holds while lines are just
    // added.
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log_antes_));
    return log;
  }
  bool EnLog(const std::string& inicio) {
    for (const std::string& l : Log()) {
      // rfind with position 0 looks at the start alone, so this is a test for a prefix, without a
      // search through the line.
      if (l.rfind(inicio, 0) == 0) return true;
    }
    return false;
  }

  InstalacionLineas inst_;
  // A reference into inst_, which is why inst_ is declared first: members are initialised in order
  // of declaration.
  ProgramaPrueba& prueba_ = inst_.prueba();
  size_t log_antes_ = 0;
};

// Lines are split into single units before the offers are tried. The first unit keeps its place
// and the others go to the end, so three C1 and a C2 become C1, C2, C1, C1. Take 3 pay 2 then sets
// the last unit to 0: 2 + 2 + 0 gives "4,00". An offer counts as applied if it concerns an article
// on the table, even when the price doesn't change, as with 2.5 units or an offer switched off.
TEST_F(OfertasMesaTest, TheGenericPassRewritesTheLinesByTheOffersInForce) {
  const Oferta tres_por_dos = Fila("1", "3X2", "C1", "3X2");
  struct Caso {
    const char* nombre;
    std::vector<Oferta> ofertas;
    std::vector<L> mesa;
    const char* total_antes;
    bool aplicada;
    std::string lineas;
    const char* label1;
  } casos[] = {
      {"no offer in force", {}, {{"C1", "F1", 3}}, "6,00", false, "3x6 Art C1|", "6,00"},
      {"take 3 pay 2",
       {tres_por_dos},
       {{"C1", "F1", 3}},
       "6,00",
       true,
       "1x2 Art C1 [O]|1x2 Art C1 [O]|1x0 3X2 Art C1 [O]|",
       "4,00"},
      {"an offer for another article only",
       {Fila("1", "3X2", "C9", "3X2")},
       {{"C1", "F1", 3}},
       "6,00",
       false,
       "3x6 Art C1|",
       "6,00"},
      {"2.5 units are not split",
       {tres_por_dos},
       {{"C1", "F1", 2.5}},
       "5,00",
       true,
       "2,5x5 Art C1|",
       "5,00"},
      {"price 0 never takes an offer",
       {tres_por_dos},
       {{"C1", "F1", 3, 0}},
       "0,00",
       false,
       "3x0 Art C1|",
       "0,00"},
      {"a tariff offer re-prices and the others are ignored",
       {tres_por_dos, Fila("2", "Tarde", "N PVP", "N PVP", 2)},
       {{"C1", "F1", 3}, {"C2", "F1", 1, 0}},
       "6,00",
       true,
       "1x1,5 Promo.Art C1|1x0 Art C2|1x1,5 Promo.Art C1|1x1,5 Promo.Art C1|",
       "4,50"},
      {"an offer switched off changes nothing but is applied",
       {Fila("1", "NO", "C1", "3X2")},
       {{"C1", "F1", 3}},
       "6,00",
       true,
       "1x2 Art C1|1x2 Art C1|1x2 Art C1|",
       "6,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EnVigor(c.ofertas);
    Mesa(c.mesa, c.total_antes);
    // A marker text: it must survive when no offer is applied and be replaced by the new total
    // otherwise.
    s().TotalMostrado("antes");
    // Starts the flag at the opposite of the result, so a pass that didn't write it would fail.
    s().OfertasDelPaso(!c.aplicada);
    // A copy, since the pass rewrites the lines; AntesDeOfertas has to match it.
    const std::vector<LineaPedido> antes = s().LineasMesa;
    ofertasclientesvarios(p(), true);
    EXPECT_EQ(Vistas(s().LineasMesa), c.lineas);
    EXPECT_EQ(Ventana().Label1.Caption(), c.label1);
    // The generic pass leaves LblTotal alone and shows its result in Label1. The customer's pass,
    // tested further down, changes both.
    EXPECT_EQ(Ventana().LblTotal.Caption(), c.total_antes);
    // With no offer in force the pass ends before it touches the flag or keeps a copy of the
    // lines, so neither is compared.
    if (!c.ofertas.empty()) {
      EXPECT_EQ(s().OfertaAplicada(), c.aplicada);
      EXPECT_EQ(Vistas(s().LineasMesa.AntesDeOfertas()), Vistas(antes));
    }
    EXPECT_EQ(s().TotalTexto(), c.aplicada ? c.label1 : "antes");
  }
  EXPECT_TRUE(Log().empty()) << testing::PrintToString(Log());
}

TEST_F(OfertasMesaTest, AnAppliedOfferFillsThePrintCopyAndThePoints) {
  EnVigor({Fila("1", "3X2", "C1", "3X2")});
  Mesa({{"C1", "F1", 3, 2, 10, 3}, {"C2", "F1", 1, 2.5, 10, 1}}, "8,50");
  // Nine entries and 99 points are leftovers of an earlier document. The pass has to replace them,
  // not add to them: the copy ends with entry 0 and four lines.
  doc().LineasImpresion.assign(9, LineaPedido{});
  doc().PuntosDocumento = 99;
  ofertasclientesvarios(p(), true);
  const std::vector<LineaPedido>& copia = doc().LineasImpresion;
  ASSERT_EQ(copia.size(), 5u);
  EXPECT_EQ(Precios(copia), (std::vector<double>{2, 2.5, 2, 0}));
  EXPECT_EQ(Descripciones(copia),
            (std::vector<std::string>{"Art C1", "Art C2", "Art C1", "3X2 Art C1"}));
  // The free line is renamed "3X2 Art C1" for printing, while the touch description keeps the
  // plain article name.
  EXPECT_EQ(copia[4].DescripcionTactil, "Art C1");
  EXPECT_EQ(copia[4].Codigo, "C1");
  // What the copy leaves out stays empty.
  EXPECT_TRUE(copia[1].Nlinea.empty());
  EXPECT_EQ(copia[1].IvaArticulo, 0);
  // 3 x 2 + 1 x 2,5 + 3 x 2, rounded half to even: 6, 8 (8,5), 14; the free
  // line earns nothing.
  EXPECT_EQ(doc().PuntosDocumento, 14);
}

// The larger of the two discounts counts; they are not added. The offer lowers 6 to 4, so a table
// discount of 15 takes 0.6 and gives 3.4, whereas 5, 0 and 10 all end at the offer's 10, which
// takes 0.4 and gives 3.6.
TEST_F(OfertasMesaTest, TheGlobalDiscountOfferRaisesTheTableDiscountOnly) {
  struct Caso {
    double mesa;
    double final;
    const char* label1;
    double importe;
  } casos[] = {
      {15, 15, "3,4", 0.6}, {5, 10, "3,6", 0.4}, {0, 10, "3,6", 0.4}, {10, 10, "3,6", 0.4}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mesa);
    EnVigor({Fila("1", "3X2", "C1", "3X2"), Fila("2", "Dto", "XXXX", "DTO GLOBAL", 10)});
    Mesa({{"C1", "F1", 3}}, "6,00");
    Ventana().Label3.SetCaption("2");
    // Has to follow Mesa, which loads the discount of the previous case from the row.
    s().CargaDescuento(c.mesa);
    ofertasclientesvarios(p(), true);
    EXPECT_EQ(s().PorcentajeDescuento(), c.final);
    EXPECT_EQ(Ventana().Label1.Caption(), c.label1);
    EXPECT_EQ(Ventana().Label3.Caption(), "0");
    EXPECT_NEAR(s().ImporteDescuentoMesa(), c.importe, 1e-9);
    EXPECT_EQ(doc().DescuentoDocumento, c.final);
    EXPECT_NEAR(doc().ImporteDescuentoDocumento, c.importe, 1e-9);
    // The total after the offers stays the one before the discount.
    EXPECT_EQ(s().TotalTexto(), "4,00");
  }
}

// The one offer is for C9, so the amount stays 6. A discount of 10 gives 5.4 and one of -5 adds
// 0.3 to reach 6.3. With 0 the step is skipped: Label1 keeps its two decimals and Label3 its "2".
TEST_F(OfertasMesaTest, ATableDiscountAppliesWhenNoOfferDoesAndASurchargeStays) {
  struct Caso {
    double mesa;
    const char* label1;
    const char* label3;
    double documento;
  } casos[] = {{10, "5,4", "0", 10}, {-5, "6,3", "0", -5}, {0, "6,00", "2", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mesa);
    EnVigor({Fila("1", "3X2", "C9", "3X2")});
    Mesa({{"C1", "F1", 3}}, "6,00");
    Ventana().Label3.SetCaption("2");
    s().CargaDescuento(c.mesa);
    // Leftovers of an earlier document. Even when no discount applies, DescuentoDocumento must go
    // from 7 to 0.
    doc().DescuentoDocumento = 7;
    doc().ImporteDescuentoDocumento = 7;
    ofertasclientesvarios(p(), true);
    EXPECT_EQ(Vistas(s().LineasMesa), "3x6 Art C1|");
    EXPECT_EQ(s().PorcentajeDescuento(), c.mesa);
    EXPECT_EQ(Ventana().Label1.Caption(), c.label1);
    EXPECT_EQ(Ventana().Label3.Caption(), c.label3);
    EXPECT_EQ(doc().DescuentoDocumento, c.documento);
  }
}

// Take 3 pay 2 leaves 4 at 10% and 3 at 21%: 0.40 + 0.63 is the "1,03", and 7 + 1.03 the "8,03".
// With VAT included in the prices nothing is added, the total is 7 and the VAT text "0".
TEST_F(OfertasMesaTest, WithPricesWithoutVatTheVatTextIsTheLinesVatOnce) {
  EnVigor({Fila("1", "3X2", "C1", "3X2")});
  for (bool incluido : {false, true}) {
    SCOPED_TRACE(incluido);
    Mesa({{"C1", "F1", 3, 2, 10}, {"C2", "F1", 1, 3, 21}}, "9,00");
    // A former VAT text, which must be replaced rather than increased.
    s().CuotaDeCuenta("5");
    ofertasclientesvarios(p(), incluido);
    // The lines after the pass: 2 + 3 + 2 + 0.
    EXPECT_EQ(s().CuotaIvaTexto(), incluido ? "0" : "1,03");
    EXPECT_EQ(Ventana().Label1.Caption(), incluido ? "7,00" : "8,03");
    EXPECT_EQ(s().TotalTexto(), Ventana().Label1.Caption());
    // The totals step again, as a second run would: nothing doubles.
    TotalesOfertas(p(), incluido);
    EXPECT_EQ(s().CuotaIvaTexto(), incluido ? "0" : "1,03");
    EXPECT_EQ(Ventana().Label1.Caption(), incluido ? "7,00" : "8,03");
  }
}

TEST_F(OfertasMesaTest, FortyOffersInForceAreAllLookedAt) {
  std::vector<Oferta> ofertas;
  // Thirty-nine offers for articles not on the table, with the one that matters in last place, so
  // a loop that stops early would leave the total at 6.
  for (int n = 1; n < 40; ++n)
    ofertas.push_back(Fila(std::to_string(n), "X", "Z" + std::to_string(n), "3X2"));
  ofertas.push_back(Fila("40", "3X2", "C1", "3X2"));
  EnVigor(ofertas);
  Mesa({{"C1", "F1", 3}}, "6,00");
  ofertasclientesvarios(p(), true);
  // Forty offers and the unused entry 0.
  EXPECT_EQ(p().Parte<OfertasMemoria>().OfertasCliente.size(), 41u);
  EXPECT_EQ(Ventana().Label1.Caption(), "4,00");
  EXPECT_EQ(Precios(s().LineasMesa), (std::vector<double>{2, 2, 0}));
  EXPECT_TRUE(Log().empty());
}

TEST_F(OfertasMesaTest, AnErrorInsideThePassIsLoggedAndEndsIt) {
  // A take-n-pay-m whose m is no digit stops the engine.
  EnVigor({Fila("1", "3X2", "C1", "3XA")});
  Mesa({{"C1", "F1", 3}}, "6,00");
  // If the discount step ran after the error, Label1 would show a reduced total instead of "6,00".
  s().CargaDescuento(10);
  ofertasclientesvarios(p(), true);
  EXPECT_TRUE(EnLog("Error en ofertasclientesvarios Type mismatch"))
      << testing::PrintToString(Log());
  // Split, not put back, and no discount step.
  EXPECT_EQ(Precios(s().LineasMesa), (std::vector<double>{2, 2, 2}));
  EXPECT_EQ(Ventana().Label1.Caption(), "6,00");
}

// An empty voucher and "0" both mean none, so the generic pass runs: 3 units become 3 lines, size
// 4 with entry 0. Voucher B12 leads to the customer's pass, and customer 77 has no offers, so the
// line stays whole. With offers switched off no pass runs and Label1 keeps its marker.
TEST_F(OfertasMesaTest, TheDispatcherRunsThePassTheVoucherCalls) {
  // The generic offers take 3, pay 2; the customer's own offers are none.
  Sql("INSERT INTO Clientes (CodInterno, Nombre, noferta) VALUES ('77', 'Ana', 'NO')");
  s().ClienteElegido("77");
  struct Caso {
    bool usar_ofertas;
    const char* bono;
    const char* label1;
    size_t lineas;
  } casos[] = {{true, "", "4,00", 4},
               {true, "0", "4,00", 4},
               {true, "B12", "6,00", 2},
               {false, "", "sin pasar", 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.bono) + (c.usar_ofertas ? " on" : " off"));
    p().Parte<AjustesOfertasBonos>().UsarOfertas = c.usar_ofertas;
    EnVigor({Fila("1", "3X2", "C1", "3X2")});
    Mesa({{"C1", "F1", 3}}, "6,00");
    Ventana().Label1.SetCaption("sin pasar");
    s().BonoAplicado(c.bono);
    // Starts as true, so the customer's pass has to clear it, while with offers switched off it is
    // left as it was.
    s().OfertasDelPaso(true);
    // Drops the copy kept by the case before; otherwise the last case would find an old one where
    // it expects none.
    s().LineasMesa.OlvidaAntesDeOfertas();
    PasaOfertasMesa(p(), true);
    EXPECT_EQ(Ventana().Label1.Caption(), c.label1);
    EXPECT_EQ(s().LineasMesa.size(), c.lineas);
    EXPECT_EQ(s().OfertaAplicada(), c.lineas == 4 || !c.usar_ofertas);
    // The bill puts these back after printing.
    EXPECT_EQ(s().LineasMesa.AntesDeOfertas().size(), c.usar_ofertas ? 2u : 0u);
  }
}

// The customer pass, with a pole display writing to a file.
class OfertasClienteTest : public OfertasMesaTest {
 protected:
  explicit OfertasClienteTest(bool access = false) : OfertasMesaTest(access) {
    // The program's c: drive is the folder unidades/c of the test installation, so the display's
    // file needs that folder before the first write.
    std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
    AjustesVisor& visor = p().Parte<AjustesVisor>();
    visor.Visor = "c:\\visor.txt";
    visor.VisorTipo = "0";
    visor.VisorActivo = true;
  }
  std::string Visor() {
    const std::string fichero = prueba_.carpeta() + "/unidades/c/visor.txt";
    // The marker tells a display that was not written to from one that received an empty text.
    return std::filesystem::exists(fichero) ? LeerTodo(fichero) : "<nada>";
  }
  void Cliente(const std::string& codigo, const Variant& noferta) {
    // Leaves a single customer, so a test can look for a code that has no row.
    Sql("DELETE FROM Clientes");
    Sql("INSERT INTO Clientes (CodInterno, Nombre, noferta) VALUES (?, 'Cliente', ?)",
        {Variant(codigo), noferta});
    s().ClienteElegido(codigo);
  }
  // Stores an offer valid until 23:59 on each day of the week. norden is the number that a
  // customer's noferta list refers to.
  void OfertaBd(int norden, const std::string& descripcion, const std::string& articulo,
                const std::string& tipo, double dto, const Variant& hora_inicio = Variant("NO")) {
    Sql("INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, "
        "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) VALUES (?, ?, "
        "'F1', ?, ?, 0, ?, '23:59', 'LMXJVSD', ?, 'NO', 0, 1)",
        {Variant(norden), Variant(descripcion), Variant(articulo), Variant(tipo), hora_inicio,
         Variant(dto)});
  }
  std::string bono_ = "B1";
};

// Null, "0", "NO" and an unknown customer all mean no offers, so offer 1 must not be used although
// it is stored and would bring 6 down to 4. The global discount still in memory does apply: 6 less
// 10% is 5.4, shown as "5,4" in the label and as "5,40" on the display.
TEST_F(OfertasClienteTest, ACustomerWithoutOffersStillGetsTheDiscountAndTheDisplay) {
  struct Caso {
    const char* nombre;
    std::string cliente;
    Variant noferta;
  } casos[] = {{"null", "C-1", Variant::Null()},
               {"zero", "C-1", Variant("0")},
               {"no", "C-1", Variant("NO")},
               {"no such customer", "C-2", Variant("NO")}};
  OfertaBd(1, "3X2", "C1", "3X2", 0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Cliente("C-1", c.noferta);
    s().ClienteElegido(c.cliente);
    // The global discount as the last load left it.
    p().Parte<OfertasMemoria>().OfertasEnMemoria =
        Desde1({Fila("5", "Dto", "XXXX", "DTO GLOBAL", 10)});
    Mesa({{"C1", "F1", 3}}, "6,00");
    // The case before ended with 10, which Mesa carries over through the row. Starting from 0
    // shows that the 10 comes from the offer.
    s().CargaDescuento(0);
    pasabonocliente(p(), bono_);
    EXPECT_EQ(Vistas(s().LineasMesa), "3x6 Art C1|");
    EXPECT_EQ(s().PorcentajeDescuento(), 10);
    EXPECT_EQ(Ventana().Label1.Caption(), "5,4");
    EXPECT_EQ(Visor(), std::string(30, ' ') + "Total 5,40\r\n");
    EXPECT_TRUE(Log().empty()) << testing::PrintToString(Log());
  }
}

// The same pass over the main database of either dialect.
class OfertasClienteDialectoTest : public ::testing::WithParamInterface<bool>,
                                   public OfertasClienteTest {
 protected:
  // gtest sets the parameter before it builds the fixture, so GetParam can be used here to choose
  // the dialect.
  OfertasClienteDialectoTest() : OfertasClienteTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(BothDialects, OfertasClienteDialectoTest, ::testing::Values(false, true));

// The list "4*7" picks offers 4 and 7 and leaves 5 out. In memory they are renumbered 1 and 2 by
// position, whatever their stored numbers. Offer 7 starts at 18:00, so it is loaded but not among
// those in force at 10:30.
TEST_P(OfertasClienteDialectoTest, TheCustomersOffersAreLoadedNumberedByPosition) {
  OfertaBd(4, "2X1 canas", "C1", "2X1", 0);
  OfertaBd(5, "Otra", "C2", "2X1", 0);
  // Not in force at 10:30.
  OfertaBd(7, "Tarde", "C2", "2X1", 0, Variant("18:00"));
  Cliente("C-1", Variant("4*7"));
  Mesa({{"C1", "F1", 2}, {"C2", "F1", 2, 3}}, "10,00");
  pasabonocliente(p(), bono_);
  const OfertasMemoria& m = p().Parte<OfertasMemoria>();
  ASSERT_EQ(m.OfertasEnMemoria.size(), 3u);
  EXPECT_EQ(m.OfertasEnMemoria[1].Norden, "1");
  EXPECT_EQ(m.OfertasEnMemoria[1].Descripcion, "2X1 canas");
  EXPECT_EQ(m.OfertasEnMemoria[2].Norden, "2");
  EXPECT_EQ(m.OfertasEnMemoria[2].HoraInicio, "18:00");
  // The row stores 1 for this column, yet the entry in memory is expected to be false.
  EXPECT_FALSE(m.OfertasEnMemoria[2].SoloClientes);
  ASSERT_EQ(m.OfertasCliente.size(), 2u);
  EXPECT_EQ(m.OfertasCliente[1].Descripcion, "2X1 canas");
  // C2 is split too although no offer applies to it. One C1 becomes free, so 10 goes down to 8.
  EXPECT_EQ(Precios(s().LineasMesa), (std::vector<double>{2, 3, 0, 3}));
  EXPECT_EQ(Ventana().Label1.Caption(), "8,00");
  EXPECT_EQ(Ventana().LblTotal.Caption(), "8,00");
  EXPECT_TRUE(s().OfertaAplicada());
}

// For the entrance customer with ImprimeEntradas on, the tariff touches the first line alone: 1.5,
// and then 3 and 2 as before. If either condition fails, each line takes its second price (1.5,
// 2.25, 1.5) and the descriptions stay plain.
TEST_F(OfertasClienteTest, TheEntranceCustomerHasOnlyTheEntranceRepriced) {
  OfertaBd(2, "Entrada", "N PVP", "N PVP", 2);
  struct Caso {
    std::string cliente;
    bool entradas;
    std::vector<std::string> descripciones;
    std::vector<double> precios;
  } casos[] = {
      {kClienteEntradas, true, {"Dto.Entrada .Art C1", "Art C2", "Art C1"}, {1.5, 3, 2}},
      {kClienteEntradas, false, {"Art C1", "Art C2", "Art C1"}, {1.5, 2.25, 1.5}},
      {"C-1", true, {"Art C1", "Art C2", "Art C1"}, {1.5, 2.25, 1.5}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cliente + (c.entradas ? " entradas" : ""));
    Cliente(c.cliente, Variant("2"));
    p().Parte<AjustesImpresion>().ImprimeEntradas = c.entradas;
    Mesa({{"C1", "F1", 2}, {"C2", "F1", 1, 3}}, "7,00");
    pasabonocliente(p(), bono_);
    EXPECT_EQ(Descripciones(s().LineasMesa), c.descripciones);
    EXPECT_EQ(Precios(s().LineasMesa), c.precios);
  }
}

// An underlined LblTotal makes the pass add VAT. The free unit leaves 2 at 10%, which is 0.20, and
// 3.33 at 21%, rounded to 0.70: "0,9" in all, and 5.33 + 0.90 is "6,23". Without the underline the
// VAT text is "0" and the total 5.33.
TEST_F(OfertasClienteTest, TheVatTextComesFromTheRoundedBreakdown) {
  OfertaBd(4, "2X1", "C1", "2X1", 0);
  struct Caso {
    bool subrayado;
    const char* cuota;
    const char* total;
    const char* label1;
  } casos[] = {{true, "0,9", "6,23", "6,23"}, {false, "0", "5,33", "5,33"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.subrayado);
    Cliente("C-1", Variant("4"));
    // 2 x 2,00 at 10% (one free) and 3,333 at 21%.
    Mesa({{"C1", "F1", 2, 2, 10}, {"C2", "F1", 1, 3.333, 21}}, "7,33");
    Ventana().LblTotal.SetFontUnderline(c.subrayado);
    s().CuotaDeCuenta("9");
    pasabonocliente(p(), bono_);
    EXPECT_EQ(s().CuotaIvaTexto(), c.cuota);
    EXPECT_EQ(s().TotalTexto(), c.total);
    EXPECT_EQ(Ventana().Label1.Caption(), c.label1);
  }
}

// The list holds 32 numbers, one more than fit. Offer 1 is among them and would make one C1 free,
// so the unchanged line shows that the pass stops before it applies anything. The display isn't
// written to either.
TEST_F(OfertasClienteTest, MoreThanThirtyOneNumbersAreLoggedAndChangeNoLine) {
  OfertaBd(1, "2X1", "C1", "2X1", 0);
  std::string lista = "1";
  for (int n = 2; n <= 32; ++n) lista += "*" + std::to_string(n);
  Cliente("C-1", Variant(lista));
  Mesa({{"C1", "F1", 2}}, "4,00");
  pasabonocliente(p(), bono_);
  EXPECT_TRUE(EnLog("error pasabonocliente Subscript out of range"));
  EXPECT_EQ(Vistas(s().LineasMesa), "2x4 Art C1|");
  EXPECT_EQ(Visor(), "<nada>");
}

// The two rows fail in different ways. The Null family of offer 4 is logged and left empty, the
// columns after it are still read and the offer stays in force. Offer 5 is loaded, but its start
// hour can't be read, so it isn't among those in force.
TEST_F(OfertasClienteTest, TheLoaderLogsANullColumnAndLeavesOutUnreadableHours) {
  OfertaBd(4, "2X1", "C1", "2X1", 0);
  OfertaBd(5, "Mala", "C2", "2X1", 0, Variant("xx:yy"));
  Sql("UPDATE Ofertas SET Familia = NULL WHERE Norden = 4");
  std::vector<Variant> valores{Variant("4"), Variant("5")};
  // The statement takes a fixed number of values, so the places left are filled with "0", a number
  // neither stored offer has.
  for (int k = 3; k <= kNumerosDameOferta; ++k) valores.emplace_back("0");
  DE(p()).Ejecuta(kDameOferta, valores);
  platform::Recordset& rs = DE(p()).Rs(kDameOferta.Nombre);
  CargaTodasOfertasCliente(p(), rs);
  const OfertasMemoria& m = p().Parte<OfertasMemoria>();
  ASSERT_EQ(m.OfertasEnMemoria.size(), 3u);
  EXPECT_EQ(m.OfertasEnMemoria[1].Familia, "");
  EXPECT_EQ(m.OfertasEnMemoria[1].Tipo, "2X1");
  ASSERT_EQ(m.OfertasCliente.size(), 2u);
  EXPECT_EQ(m.OfertasCliente[1].Descripcion, "2X1");
  // State 1 is an open recordset: the loader reads it but leaves closing it to the caller.
  EXPECT_EQ(rs.State(), 1);
  size_t lineas = 0;
  // The comparison adds 1 for each line with the loader's name at its start; one is expected for
  // the Null column and one for the hour.
  for (const std::string& l : Log()) lineas += l.rfind("CargaTodasOfertasCliente", 0) == 0;
  EXPECT_EQ(lineas, 2u) << testing::PrintToString(Log());
}

}  // namespace
