// A line entered in the sales screen's entry controls, recorded: the store,
// LineasMesa, the grid, the total, the pole display and the day stock.

#include "keyboard/graba_linea.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/lugar_mesa_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/horarios_tarifa.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "keyboard/linea_entrada.h"
#include "keyboard/linea_grid.h"
#include "keyboard/mesa_guardada.h"
#include "mainwindow/lectores_serie.h"
#include "platform/datetime.h"
#include "platform/variant.h"
#include "salesrules/tarifas.h"
#include "startup/inicio_estado.h"

namespace {

using platform::Variant;

// Till 3, waiter 4, table 12 (VAT included) just opened with no lines; the
// article 101 has 10 units of day stock, one taken per unit sold. The
// clock says 15/12/2026 10:30:00.
class GrabaLineaTest : public ::testing::Test {
 protected:
  GrabaLineaTest() {
    CreaInstalacionPrueba(prueba_);
    MesaDoceEnSala(p(), "4");
    Sql("INSERT INTO MaestroArticulos (Codigo, Descripcion, StockActualDia, cantidadrestardia) "
        "VALUES ('101', 'Caña', 10, 1)");
    // The window's load empties LineasMesa and lays the grid out.
    Ventana();
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
    p().Parte<AjustesTarifasArticulos>().ControlStockDia = true;
    // Waiter 4 chosen at the screen: the lines are his.
    p().Parte<SesionVenta>().CamareroElegido("4");
    AbreMesaGuardada(p(), "12");
    std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
    AjustesVisor& ajustes = p().Parte<AjustesVisor>();
    ajustes.Visor = "c:\\visor.txt";
    ajustes.VisorTipo = "0";
    ajustes.VisorActivo = true;
    Entrada("101", "Caña de cerveza", "2", "2,50");
  }

  Programa& p() { return prueba_.p(); }
  SesionVenta& Sesion() { return p().Parte<SesionVenta>(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  platform::TextBox& CajaCodigo() { return Ventana().TxtCodigo; }
  platform::Recordset Sql(const std::string& sql) { return DE(p()).Connection1().Execute(sql); }

  // The line as the article entry leaves it.
  void Entrada(const std::string& codigo, const std::string& descripcion,
               const std::string& cantidad, const std::string& precio,
               const std::string& tipo = "N") {
    FrmVentasTactilSuper& frm = Ventana();
    CajaCodigo().SetText(codigo);
    frm.TxtDescripcion.SetCaption(descripcion);
    frm.txtCantidad.SetText(cantidad);
    frm.txtPrecio.SetText(precio);
    SesionVenta& s = Sesion();
    s.ArticuloTomado(tipo, 10);
    s.PreparacionYFamilia("1#2", "01");
    s.DescripcionDeLinea("Caña");
    s.EligeCalificadores({3, 0, 0, 0, 7});
    s.EsperanCalificadoresElegidos();
    s.PuntosDeLinea(2);
  }
  // A line of table 12 written to the store by another road.
  static ValoresLineaMesa Guardada(const std::string& descripcion, const std::string& cantidad,
                                   const std::string& punitario, const std::string& tipo) {
    ValoresLineaMesa v;
    v.Caja = "1";
    v.Cantidad = cantidad;
    v.Codigo = "120";
    v.CodigoFamilia = "01";
    v.Descripcion = descripcion;
    v.Fecha = "15/12/26";
    v.Grupo = "0";
    v.Hora = "10:00:00";
    v.IvaArticulo = "10";
    v.LugarPreparacion = "1";
    v.NMESA = "12";
    v.Operador = "4";
    v.Precio = cantidad;
    v.Punitario = punitario;
    v.TipoArticulo = tipo;
    return v;
  }
  std::string Visor() {
    const std::string fichero = prueba_.carpeta() + "/unidades/c/visor.txt";
    return std::filesystem::exists(fichero) ? LeerTodo(fichero) : "<nada>";
  }

  ProgramaPrueba prueba_;
};

TEST_F(GrabaLineaTest, TheLineLandsInTheStoreTheArrayTheGridTheTotalAndTheDisplay) {
  GrabaLineaMesa(p());

  platform::Recordset rs = Sql("SELECT * FROM mesas");
  ASSERT_EQ(rs.RecordCount(), 1);
  const std::pair<const char*, const char*> columnas[] = {
      {"AceleraBorrado", "False"},
      {"Caja", "3"},
      {"Calificador1", "3"},
      {"Calificador2", "0"},
      {"Calificador3", "0"},
      {"Calificador4", "0"},
      {"Calificador5", "7"},
      {"Cantidad", "2"},
      {"Cocina", "False"},
      {"Codigo", "101"},
      {"CodigoFamilia", "01"},
      {"Descripcion", "Caña de cerveza"},
      {"Fecha", "2026-12-15 00:00:00"},
      {"Grupo", "0"},
      {"Hora", "10:30:00"},
      {"Impreso", "False"},
      {"IvaArticulo", "10"},
      {"LugarPreparacion", "1#2"},
      {"NMESA", "12"},
      {"Operador", "4"},
      {"Precio", "5"},
      {"Punitario", "2.5"},
      {"TipoArticulo", "N"},
      {"puntos", "2"},
  };
  for (const auto& [columna, valor] : columnas) EXPECT_EQ(rs[columna].AsText(), valor) << columna;

  const SesionVenta& s = Sesion();
  ASSERT_EQ(s.LineasMesa.size(), 2u);
  const LineaPedido& l = s.LineasMesa[1];
  EXPECT_EQ(l.Nlinea, rs["Nlinea"].AsText());
  EXPECT_EQ(l.Descripcion, "Caña de cerveza");
  EXPECT_EQ(l.DescripcionTactil, "Caña");
  EXPECT_EQ(l.Cantidad, 2);
  EXPECT_EQ(l.Punitario, 2.5);
  EXPECT_EQ(l.Precio, 5);
  EXPECT_EQ(l.Calificador1, 3);
  EXPECT_EQ(l.Calificador5, 7);
  EXPECT_EQ(l.FechaHora, "15/12/2026-10:30:00");
  EXPECT_EQ(s.SiguienteLinea(), 2);
  EXPECT_EQ(s.LineaActualGrid(), 1);
  EXPECT_EQ(s.CalificadoresPendientes(), (std::array<int16_t, 6>{}));

  FrmVentasTactilSuper& frm = Ventana();
  ASSERT_GT(frm.Prueba.Rows(), 1);
  const std::vector<std::string> fila{"#",   "Caña de cerveza", "2,00", "5,00", "2,00", "2,50",
                                      "5,00"};
  for (int32_t c = 0; c < 7; ++c) EXPECT_EQ(frm.Prueba.TextMatrix(1, c), fila[c]) << c;
  frm.Prueba.SetRow(1);
  frm.Prueba.SetCol(1);
  EXPECT_TRUE(frm.Prueba.CellFontBold());
  EXPECT_EQ(frm.Prueba.CellForeColor(), 0);
  EXPECT_EQ(frm.LblTotal.Caption(), "5,00");
  EXPECT_FALSE(frm.LblTotal.FontUnderline());
  for (const std::string& texto : {CajaCodigo().Text(), frm.TxtDescripcion.Caption(),
                                   frm.txtCantidad.Text(), frm.txtPrecio.Text()}) {
    EXPECT_EQ(texto, "");
  }

  EXPECT_EQ(Visor(),
            "2x2,50=5,00     5,00     Ca\xA4"
            "a de cerveza\r\n");
  EXPECT_EQ(Sql("SELECT StockActualDia FROM MaestroArticulos")["StockActualDia"].AsDouble(), 8);

  // Reading the table back gives the line held in memory.
  platform::Recordset leida = LeerLineasMesa(p(), "12");
  ASSERT_EQ(leida.RecordCount(), 1);
  EXPECT_EQ(leida["Nlinea"].AsText(), l.Nlinea);
  EXPECT_EQ(leida["Descripcion"].AsText(), l.Descripcion);
  EXPECT_EQ(leida["Cantidad"].AsDouble(), l.Cantidad);
  EXPECT_EQ(leida["Precio"].AsDouble(), l.Precio);
  EXPECT_EQ(leida["Punitario"].AsDouble(), l.Punitario);
}

TEST_F(GrabaLineaTest, ANewLineTakesTheMarkFromTheRowTheCursorWasMovedTo) {
  GrabaLineaMesa(p());
  Entrada("102", "Agua", "1", "1,20");
  GrabaLineaMesa(p());
  FrmVentasTactilSuper& frm = Ventana();
  // The scroll key moved the mark to the first line.
  frm.Prueba.SetTextMatrix(2, 0, "");
  frm.Prueba.SetTextMatrix(1, 0, "#");
  Sesion().CursorMovido(1 - Sesion().LineaActualGrid());
  Entrada("101", "Caña", "1", "2,50");
  GrabaLineaMesa(p());
  EXPECT_EQ(frm.Prueba.TextMatrix(1, 0), "");
  EXPECT_EQ(frm.Prueba.TextMatrix(2, 0), "");
  EXPECT_EQ(frm.Prueba.TextMatrix(3, 0), "#");
  EXPECT_EQ(Sesion().LineaActualGrid(), 3);
}

TEST_F(GrabaLineaTest, TheSecondLineMovesTheMarkAndAddsToTheTotal) {
  GrabaLineaMesa(p());
  Entrada("102", "Agua", "1", "1,20");
  GrabaLineaMesa(p());
  FrmVentasTactilSuper& frm = Ventana();
  EXPECT_EQ(frm.Prueba.TextMatrix(1, 0), "");
  EXPECT_EQ(frm.Prueba.TextMatrix(2, 0), "#");
  EXPECT_EQ(frm.LblTotal.Caption(), "6,20");
  EXPECT_EQ(Visor(), "1=1,20" + std::string(10, ' ') + "6,20" + std::string(16, ' ') + "Agua\r\n");
  EXPECT_EQ(Sesion().LineasMesa[2].Nlinea, Sql("SELECT MAX(Nlinea) AS n FROM mesas")["n"].AsText());
  EXPECT_NE(Sesion().LineasMesa[2].Nlinea, Sesion().LineasMesa[1].Nlinea);
}

TEST_F(GrabaLineaTest, TheAmountFollowsTheLinesKind) {
  struct Caso {
    const char* nombre;
    std::string descripcion;
    const char* tipo;
    const char* cantidad;
    const char* precio;
    std::string mensaje;
    bool redondea;
    double en_almacen;
    double en_memoria;
    std::string visor_abajo;
  } casos[] = {
      {"invitation", "INVITA. CAFE", "N", "2", "1,50", "", true, 0, 0,
       std::string(8, ' ') + "INVITA. CAFE"},
      {"hand amount", "Varios", "H", "3", "2", "12,5", true, 12.5, 12.5,
       std::string(14, ' ') + "Varios"},
      {"hand amount not a number", "Varios", "H", "3", "2", "hola", true, 6, 6,
       std::string(14, ' ') + "Varios"},
      {"unrounded", "Vino a granel del pais", "N", "0,333", "3", "", false, 0.999, 1,
       "Vino a granel del pa"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM mesas");
    AbreMesaGuardada(p(), "12");
    Ventana().LblTotal.SetCaption("0,00");
    Entrada("101", c.descripcion, c.cantidad, c.precio, c.tipo);
    p().Nucleo().TextoMensaje = c.mensaje;
    p().Parte<VariablesArranque>().RedondearImportes = c.redondea;
    GrabaLineaMesa(p());
    EXPECT_DOUBLE_EQ(Sql("SELECT Precio FROM mesas")["Precio"].AsDouble(), c.en_almacen);
    ASSERT_EQ(Sesion().LineasMesa.size(), 2u);
    EXPECT_DOUBLE_EQ(Sesion().LineasMesa[1].Precio, c.en_memoria);
    EXPECT_EQ(Visor().substr(20, 20), c.visor_abajo);
  }
}

TEST_F(GrabaLineaTest, AnInvitationShowsItsPriceOnlyOnTheDisplay) {
  Entrada("101", "INVITA. CAFE", "2", "1,50");
  GrabaLineaMesa(p());
  EXPECT_EQ(Visor().substr(0, 20), "2x1,50=3,00     3,00");
  EXPECT_EQ(Ventana().LblTotal.Caption(), "0,00");
}

TEST_F(GrabaLineaTest, AFailingInsertReadsTheTableBackFromTheStore) {
  // A line the store holds that the screen does not show yet, and a
  // store that takes no second line for the table.
  InsertarLineaMesa(p(), Guardada("De otra caja", "1", "3", "N"));
  Sql("CREATE UNIQUE INDEX una_linea ON mesas (NMESA)");
  // The table's header as the reload reads it.
  Sql("UPDATE DefMesas SET Impreso = 0 WHERE nMesa = '12'");

  GrabaLineaMesa(p());

  // The table holds what the store holds, and the grid shows it.
  EXPECT_EQ(Ventana().Prueba.TextMatrix(1, 1), "De otra caja");
  ASSERT_EQ(Sesion().LineasMesa.size(), 2u);
  EXPECT_EQ(Sesion().LineasMesa[1].Descripcion, "De otra caja");
  EXPECT_EQ(Sesion().SiguienteLinea(), 2);
  EXPECT_EQ(Sql("SELECT COUNT(*) AS n FROM mesas")["n"].AsInt(), 1);
  // The store's own text in the log; the waiter is told it in plain words.
  const std::string registrado = prueba_.Log().back();
  EXPECT_EQ(registrado.rfind("GrabaLineaMesa ", 0), 0u) << registrado;
  EXPECT_GT(registrado.size(), std::string("GrabaLineaMesa ").size());
  const platform::ListBox& lista = Ventana().List1;
  ASSERT_GT(lista.ListCount(), 0);
  EXPECT_EQ(lista.List(lista.ListCount() - 1),
            "No se ha podido grabar la linea Caña de cerveza: error en la base de datos");
  // The entry stays for another try; the stock is untouched.
  EXPECT_EQ(CajaCodigo().Text(), "101");
  EXPECT_EQ(Sql("SELECT StockActualDia FROM MaestroArticulos")["StockActualDia"].AsDouble(), 10);
}

// The entry priced as the article entry prices it (PrecioTarifaEntrada
// over the place's schedules), then handed to the line writer: a price the
// place's schedules cannot give is never recorded as 0; the entry is
// refused and says why, on the message list and in the daily log.
TEST_F(GrabaLineaTest, AnEntryWhosePriceCannotBeWorkedOutIsRefusedNeverRecordedAtZero) {
  struct Caso {
    const char* nombre;
    bool horarios;         // the timetable was loaded
    const char* horario;   // the place's schedule for the day
    const char* precio;    // the article's price at tariff 2, the one schedule 1 gives
    const char* tecleado;  // a price the person typed afterwards; nullptr for none
    double grabado;        // the unit price stored; -1 when refused
    const char* error;
  };
  const Caso casos[] = {
      {"no timetable loaded", false, "1", "3,75", nullptr, -1, "Subscript out of range"},
      {"the tariff's price", true, "1", "3,75", nullptr, 3.75, ""},
      {"a tariff whose price is 0", true, "1", "0", nullptr, 0, ""},
      {"no place: no schedule", true, "", "3,75", nullptr, -1, "Type mismatch"},
      {"a schedule that is no number", true, "x", "3,75", nullptr, -1, "Type mismatch"},
      {"a schedule outside the timetable", true, "11", "3,75", nullptr, -1,
       "Subscript out of range"},
      {"a price typed after the failure", true, "", "3,75", "3,10", 3.1, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM mesas");
    AbreMesaGuardada(p(), "12");
    Ventana().List1.Clear();
    if (c.horarios) {
      // Schedule 1 gives tariff 2 all day, every day.
      HorariosTarifaMemoria& h = p().Parte<HorariosTarifaMemoria>();
      h.ReDim();
      for (int dia = 1; dia <= 7; ++dia) {
        for (int franja = 1; franja <= 48; ++franja) {
          FranjaHorario& f = h(1, dia, franja);
          f.HoraIni = platform::DateTime::FromCivil(1899, 12, 30, (franja - 1) / 2,
                                                    ((franja - 1) % 2) * 30);
          f.HoraFin =
              platform::DateTime::FromCivil(1899, 12, 30, (franja % 48) / 2, (franja % 2) * 30);
          f.Tarifa = 2;
        }
      }
    }
    CargaLugarCon(Sesion(), [&](LugarMesa& l) { l.TarifaMesa = c.horario; });
    Ventana().LblTarifa.SetCaption("Normal");
    Entrada("101", "Cerveza de barril", "1", "");
    const PreciosTarifa pvp = {"9", c.precio, "9", "9", "9", "9", "9", "9", "9", "9"};
    Ventana().txtPrecio.SetText(PrecioTarifaEntrada(p(), pvp));
    if (c.tecleado != nullptr) Ventana().txtPrecio.SetText(c.tecleado);

    GrabaLineaMesa(p());

    platform::Recordset rs = Sql("SELECT Punitario FROM mesas");
    if (c.grabado >= 0) {
      ASSERT_EQ(rs.RecordCount(), 1);
      EXPECT_DOUBLE_EQ(rs["Punitario"].AsDouble(), c.grabado);
      EXPECT_EQ(Ventana().List1.ListCount(), 0);
      continue;
    }
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(Sesion().LineasMesa.size(), 1u);
    const std::string dice =
        "No se graba Cerveza de barril: no se puede calcular su precio en la mesa 12";
    // The waiter is told what is wrong; the log keeps the lookup's error.
    const platform::ListBox& lista = Ventana().List1;
    ASSERT_EQ(lista.ListCount(), 1);
    EXPECT_EQ(lista.List(0), dice + " (su zona no tiene un horario de tarifas válido)");
    EXPECT_EQ(prueba_.Log().back(), dice + " (" + c.error + ")");
    // The entry is abandoned; the next one is not refused for it.
    EXPECT_EQ(Ventana().TxtDescripcion.Caption(), "");
    EXPECT_EQ(Ventana().txtPrecio.Text(), "");
    Entrada("101", "Cerveza de barril", "1", "0");
    GrabaLineaMesa(p());
    EXPECT_EQ(Sql("SELECT COUNT(*) AS n FROM mesas")["n"].AsInt(), 1);
  }
}

// A line no till holds is refused where it is entered, named, and nothing
// of it is written; the next entry is taken.
TEST_F(GrabaLineaTest, AnEntryNoTillHoldsIsRefusedByNameAndNothingIsWritten) {
  const struct {
    const char* cantidad;
    const char* precio;
    const char* motivo;  // "" taken
  } casos[] = {
      {"99999999999", "2,5", "Cantidad fuera de limites (1e+11)"},
      {"1e20", "2,5", "Cantidad fuera de limites (1e+20)"},
      {"2", "1e11", "Punitario fuera de limites (1e+11)"},
      // Each within the bound; the line's amount is not.
      {"9999999999", "8,5", "Precio fuera de limites (8.5e+10)"},
      {"999", "2,5", ""},
      {"0,750", "18", ""},
      // The table already holds 2497,50 + 13,50: this one would take its
      // total beyond the bound.
      {"1", "9999999999", "Total de la mesa fuera de limites (1e+10)"},
  };
  int grabadas = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " x " + c.precio);
    Ventana().List1.Clear();
    Entrada("101", "Cerveza de barril", c.cantidad, c.precio);
    GrabaLineaMesa(p());
    const bool tomada = std::string(c.motivo).empty();
    if (tomada) ++grabadas;
    EXPECT_EQ(Sql("SELECT COUNT(*) AS n FROM mesas")["n"].AsInt(), grabadas);
    EXPECT_EQ(Sesion().LineasMesa.Cuantas(), grabadas);
    if (tomada) {
      EXPECT_EQ(Ventana().List1.ListCount(), 0);
      continue;
    }
    const std::string dice = std::string("No se graba Cerveza de barril: ") + c.motivo;
    ASSERT_EQ(Ventana().List1.ListCount(), 1);
    EXPECT_EQ(Ventana().List1.List(0), dice);
    EXPECT_EQ(prueba_.Log().back(), dice);
    // The entry is abandoned.
    EXPECT_EQ(Ventana().TxtDescripcion.Caption(), "");
    EXPECT_EQ(Ventana().txtCantidad.Text(), "");
  }
  EXPECT_EQ(Sql("SELECT SUM(Cantidad) AS c FROM mesas")["c"].AsDouble(), 999.75);
}

TEST_F(GrabaLineaTest, ATopUpArticleRecordsNothingAndResetsTheEntry) {
  Sesion().ClienteElegido("77");
  Sesion().TarjetaLeida("1234");
  Ventana().List1.Clear();
  Entrada("900", "Recarga tarjeta", "1", "20", "E");
  GrabaLineaMesa(p());
  // The question for the price in the box goes to the message list, where
  // nobody answers it.
  ASSERT_EQ(Ventana().List1.ListCount(), 1);
  EXPECT_EQ(Ventana().List1.List(0), "¿Desea incrementar la tarjeta en  20 ?");
  EXPECT_EQ(Sql("SELECT COUNT(*) AS n FROM mesas")["n"].AsInt(), 0);
  EXPECT_EQ(Sesion().LineasMesa.size(), 1u);
  FrmVentasTactilSuper& frm = Ventana();
  EXPECT_EQ(frm.txtCantidad.Text(), "1");
  EXPECT_EQ(frm.txtPrecio.Text(), "0");
  EXPECT_EQ(CajaCodigo().Text(), "");
  EXPECT_EQ(Sesion().ClienteMesa(), "0");
  EXPECT_EQ(Sesion().TarjetaClienteMesa(), "0");
}

TEST_F(GrabaLineaTest, AVoucherIsAskedForOnceTheLineIsShown) {
  // Nobody answers the question on the message list: the reminder follows
  // it, and the voucher's line stays recorded.
  Ventana().List1.Clear();
  Entrada("300", "Bono 10 cafes", "1", "12", "B");
  GrabaLineaMesa(p());
  ASSERT_EQ(Sesion().LineasMesa.size(), 2u);
  EXPECT_EQ(Sesion().LineasMesa[1].Codigo, "300");
  EXPECT_EQ(Sql("SELECT COUNT(*) AS n FROM mesas")["n"].AsInt(), 1);
  std::vector<std::string> mensajes;
  for (int32_t i = 0; i < Ventana().List1.ListCount(); ++i) {
    mensajes.push_back(Ventana().List1.List(i));
  }
  EXPECT_EQ(mensajes,
            (std::vector<std::string>{"¿Desea crear la tarjeta Bono?",
                                      "No se Olvide de crear la tarjeta desde el backoffice"}));
}

TEST_F(GrabaLineaTest, ARefillLineFillsTheTablesCapacityLineUpToItsCapacity) {
  const std::string nlinea =
      AbreMesaGuardada(p(), "12", {Guardada("{5}Cafes del bono", "4", "1", "K")})[0];
  Ventana().Prueba.SetRows(2);
  Entrada("120", "Cafe", "3", "0", "R");

  GrabaLineaMesa(p());

  EXPECT_EQ(Sesion().LineasMesa[1].Cantidad, 5);
  EXPECT_EQ(Sesion().LineasMesa[1].Precio, 5);
  platform::Recordset rs = LeerLineaMesa(p(), "12", nlinea);
  EXPECT_EQ(rs["Cantidad"].AsDouble(), 5);
  EXPECT_EQ(rs["Precio"].AsDouble(), 5);
  // The grid is laid out again and shows the filled line's quantity.
  EXPECT_EQ(Ventana().Prueba.Rows(), 10);
  EXPECT_EQ(Ventana().Prueba.TextMatrix(1, 2), "5,00");
}

TEST_F(GrabaLineaTest, ACapacityLineAnotherTillTookIsLoggedAsGone) {
  const std::string nlinea = AbreMesaGuardada(
      p(), "12",
      {Guardada("{5}Cafes del bono", "4", "1", "K"), Guardada("Agua", "1", "1", "N")})[0];
  Sql("DELETE FROM mesas WHERE Nlinea = " + nlinea);
  Ventana().Prueba.SetRows(3);
  Entrada("120", "Cafe", "3", "0", "R");

  GrabaLineaMesa(p());

  const std::vector<std::string> log = prueba_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "ModificaSiEsNecesarioLa linea " + nlinea + " ya no esta en la mesa 12"),
            log.end());
  EXPECT_EQ(LeerLineasMesa(p(), "12").RecordCount(), 2) << "the water and the refill line";
}

TEST_F(GrabaLineaTest, FromTheTenthRowTheNewLineIsTheFirstRowShown) {
  const std::pair<int32_t, int32_t> casos[] = {{7, 1}, {12, 12}};
  for (const auto& [indice, primera] : casos) {
    SCOPED_TRACE(indice);
    Sql("DELETE FROM mesas");
    AbreMesaGuardada(p(), "12",
                     std::vector<ValoresLineaMesa>(static_cast<size_t>(indice) - 1,
                                                   Guardada("Agua", "1", "1", "N")));
    Ventana().Prueba.SetRows(indice);
    // The heading and one line high, so that any row can be the first one
    // shown.
    Ventana().Prueba.SetHeight(FrmVentasTactilSuper::kAltoFilaRejilla +
                               FrmVentasTactilSuper::kAltoLineaRejilla);
    Entrada("101", "Caña", "1", "2");
    GrabaLineaMesa(p());
    EXPECT_EQ(Ventana().Prueba.Rows(), indice + 1);
    EXPECT_EQ(Ventana().Prueba.TopRow(), primera);
    // The new row is as high as a rebuild makes it, past the frame too.
    EXPECT_EQ(Ventana().Prueba.RowHeight(indice), FrmVentasTactilSuper::kAltoLineaRejilla);
  }
}

TEST(LineaGridTest, ANumberShowsThreeDecimalsOnlyWhenItsThirdCounts) {
  ProgramaPrueba prueba;
  struct Caso {
    double valor;
    bool servidor;
    const char* texto;
  } casos[] = {
      {2, false, "2,00"},         {0.125, false, "0,125"},      {1234.5, false, "1.234,50"},
      {1234.5, true, "1.234,50"}, {1234.125, true, "1234,125"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    prueba.p().Nucleo().EsSqlServer = c.servidor;
    EXPECT_EQ(TextoNumeroGrid(prueba.p(), c.valor), c.texto);
  }
}

TEST_F(GrabaLineaTest, AKitchenLineOfACourseGroupIsDrawnInItsColours) {
  ValoresLineaMesa sopa = Guardada("Sopa", "1", "4", "N");
  sopa.Grupo = "2";
  sopa.Cocina = "1";
  AbreMesaGuardada(p(), "12", {sopa});
  Sesion().EligeGrupo({Sesion().GrupoActual(), Sesion().DescripcionGrupoActual(), "8454143"});
  FrmVentasTactilSuper& frm = Ventana();
  EscribeFilaLinea(p(), frm, 1);
  frm.Prueba.SetRow(1);
  frm.Prueba.SetCol(1);
  EXPECT_EQ(frm.Prueba.CellBackColor(), 8454143);
  EXPECT_EQ(frm.Prueba.CellForeColor(), 32768);
  EXPECT_FALSE(frm.Prueba.CellFontBold());
  EXPECT_EQ(frm.Prueba.TextMatrix(1, 1), "Sopa");
}

TEST(EsInvitacionTest, TheDescriptionBeginsWithTheInvitationTextInAnyCase) {
  ProgramaPrueba prueba;
  struct Caso {
    const char* invitacion;
    const char* texto;
    bool es;
  } casos[] = {
      {"Invita.", "INVITA. CAFE", true},
      {"Invita.", "invita.", true},
      {"Invita.", "Invitado", false},
      {"Invita.", "Cafe", false},
      {"", "Cafe", false},
      {"Niño", "NIÑO gratis", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    prueba.p().Parte<AjustesDocumentos>().TInvitacion = c.invitacion;
    EXPECT_EQ(EsInvitacion(prueba.p(), c.texto), c.es);
  }
}

}  // namespace

// Another terminal collects table 12 while this one records a line on it:
// the collection takes the line it showed and closes the table only when
// nothing is left. Whether it lands before this terminal's check or waits
// until the line is in, a table that holds a line is open.
TEST(GrabaLineaOtroTerminalTest, ACollectionElsewhereNeverLeavesTheNewLineOnAClosedTable) {
  MesaEnPantalla m;
  m.Sql("UPDATE DefMesas SET MesaAbierta = 1 WHERE nMesa = 12");
  const std::string vendida = m.Linea("12", "101");
  m.Abre("12");
  const std::string cobro =
      "DELETE FROM mesas WHERE NMESA = '12' AND nlinea = ?; "
      "UPDATE DefMesas SET MesaAbierta = 0 WHERE nMesa = 12 AND NOT EXISTS "
      "(SELECT 1 FROM mesas WHERE NMESA = '12')";
  // The collection commits right as the line goes into the store; locked
  // out, it commits once the line is in.
  bool cobrada = false;
  m.inst().FallaSi([&](const std::string& sql) {
    if (!cobrada && sql.find("INSERT INTO mesas") != std::string::npos) {
      cobrada = m.inst().OtroTerminal(cobro, {platform::Variant(vendida)});
    }
    return false;
  });
  FrmVentasTactilSuper& frm = m.p().Parte<VentanaPrincipal>().Frm();
  frm.TxtCodigo.SetText("102");
  frm.TxtDescripcion.SetCaption("Agua");
  frm.txtCantidad.SetText("1");
  frm.txtPrecio.SetText("1,20");
  m.s().TipoDeLinea("N");
  m.s().PreparacionYFamilia(m.s().LugarPreparacionActual(), "01");
  GrabaLineaMesa(m.p());
  m.inst().FallaSi(nullptr);
  if (!cobrada) {
    EXPECT_TRUE(m.inst().OtroTerminal(cobro, {platform::Variant(vendida)}));
  }
  EXPECT_EQ(m.Valor("SELECT COUNT(*) FROM mesas WHERE NMESA = '12' AND CODIGO = '102'"), "1");
  EXPECT_EQ(m.Valor("SELECT COUNT(*) FROM mesas WHERE NMESA = '12'"), "1");
  EXPECT_TRUE(
      platform::Variant(m.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12")).AsBool());
}
