/*
 * Presses the options key and checks what one click does from start to end: the kitchen send, the
 * print copy of the table's lines, the pop-up and then the action of the code it returns. The
 * pop-up is a script that notes what it was handed and answers with respuesta_, while other
 * subsystems are replaced by recorders that add to one shared list, so the order of calls can be
 * compared. Tests set respuesta_ and the settings first, then call Pulsa, then read the list and
 * the screen.
 */
#include "tables/menu_opciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "mainwindow/puerto_cobro.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/teclas_ventana.h"
#include "salesrules/documento_impresion.h"
#include "startup/servicios_apagado.h"
#include "tables/carga_mesa.h"
#include "tables/eleccion_operador_prueba.h"
#include "tables/mesa_actual.h"
#include "tables/trae_documentos.h"

namespace {

// The demo restaurant with table 14 current (its lines loaded), the
// options pop-up scripted to leave `respuesta` in TextoMensaje, and the
// slots of later subsystems recording their calls; the print copy's order
// is recorded as "ordenarparaimprimir1" where it is first seen, by its
// equal lines merged (ImprimirAgrupar on). The key is pressed after a
// cycle of the print station, as in the running program: Connection1
// released.
class MenuOpcionesTest : public ::testing::Test {
 protected:
  MenuOpcionesTest() {
    cambiomesa(m_.p(), "14");
    // Making a table current records grid calls of its own, which would otherwise head the list of
    // the first click.
    m_.llamadas.clear();
    GuionDialogo(m_.p(), kMenuOpciones, [this] {
      EstadoNucleo& n = m_.p().Nucleo();
      // Taken before the answer is written, because TextoMensaje carries the table number in and
      // the option code out. The script reads respuesta_ when it runs, so a test may set it after
      // construction.
      visto_ = n.TextoMensaje + "|" + n.ParametroDialogo + "|" +
               std::to_string(m_.p().Parte<DocumentoImpresion>().LineasImpresion.size());
      n.TextoMensaje = respuesta_;
    });
    // Builds a recorder for a given name; the inner function keeps its own copy of the text, since
    // it is called long after the constructor has ended.
    auto anota = [this](const std::string& que) { return [this, que] { Anota(que); }; };
    m_.p().Parte<PuertoCocina>().Autococina.ReemplazaEnPrueba(anota("Autococina"));
    AnotaEleccionOperador(m_.p(), anota("CmdOperador"));
    m_.p().Parte<PuertoCocina>().CmdCocina_Click.ReemplazaEnPrueba(anota("CmdCocina_Click"));
    m_.p().Parte<PuertoTeclado>().CargaTodasFamilias.ReemplazaEnPrueba(anota("CargaTodasFamilias"));
    m_.p().Parte<PuertoTeclado>().MuestraPrimeraPaginaFamilias.ReemplazaEnPrueba(
        [this](bool barra) {
          Anota(std::string("MuestraPrimeraPaginaFamilias ") + (barra ? "1" : "0"));
        });
    // With the picture chooser on, a click does not end by asking for the operator, so that call
    // appears only in tests that turn this off.
    m_.p().Parte<AjustesVenta>().OperadorGrafico = true;
    m_.ComoLaDejaLaEstacion();
  }

  FrmVentasTactilSuper& Frm() { return m_.p().Parte<VentanaPrincipal>().Frm(); }
  void Pulsa() {
    m_.ComoLaDejaLaEstacion();
    // Emptied so that the copy of an earlier click cannot pass for this one's; the flag below is
    // reset with it, which allows one ordering entry per click.
    m_.p().Parte<DocumentoImpresion>().LineasImpresion.clear();
    copia_vista_ = false;
    Frm().CmdOpciones.Click();
  }
  void Anota(const std::string& que) {
    // Looks at the copy before adding the call, so an ordering that has already happened is listed
    // ahead of the call that follows it.
    MiraCopia();
    m_.llamadas.push_back(que);
  }
  // A copy of the table's lines with fewer entries than the table has
  // lines was ordered.
  void MiraCopia() {
    const std::vector<LineaPedido>& copia = m_.p().Parte<DocumentoImpresion>().LineasImpresion;
    // The ordering is inferred, not intercepted: merging equal lines makes the copy shorter. On
    // table 5 the two lines of article 101 become one, leaving one entry fewer than the table has.
    // A copy of equal length, or an empty one, counts as not ordered, so this needs a table with
    // equal lines and ImprimirAgrupar on.
    if (copia_vista_ || copia.empty() || copia.size() >= m_.s().LineasMesa.size()) return;
    m_.llamadas.push_back("ordenarparaimprimir1");
    copia_vista_ = true;
  }

  // What the options' actions may change, joined by "|": LblTotal, the
  // colours of FpContado and CmdF12, LblTarifa, TextoMensaje, the slots.
  std::string Estado() {
    FrmVentasTactilSuper& f = Frm();
    std::string estado = f.LblTotal.Caption() + "|" + std::to_string(f.FpContado.ForeColor()) +
                         "/" + std::to_string(f.FpContado.BackColor()) + "|" +
                         std::to_string(f.CmdF12.ForeColor()) + "/" +
                         std::to_string(f.CmdF12.BackColor()) + "|" + f.LblTarifa.Caption() + "/" +
                         std::to_string(f.LblTarifa.ForeColor()) + "/" +
                         (f.LblTarifa.Visible() ? "v" : "h") + "|" + m_.p().Nucleo().TextoMensaje;
    // Needed for options whose action records no call: nothing else would look at the copy after
    // the ordering. It has to come before the loop so that the entry is included.
    MiraCopia();
    for (const std::string& l : m_.llamadas) estado += "|" + l;
    return estado;
  }

  MesaEnPantalla m_;
  std::string respuesta_;
  std::string visto_;
  bool copia_vista_ = false;
};

TEST_F(MenuOpcionesTest, EachOptionCodeDoesItsOwnActionOnly) {
  // Table 5 with 2,50 twice of one article and 3,00 of another, at a place
  // whose prices include VAT; the print copy merges equal lines.
  m_.Linea("5", "101", "1", "2,5");
  m_.Linea("5", "101", "1", "2,5");
  m_.Linea("5", "102", "1", "3");
  m_.p().Parte<AjustesImpresion>().ImprimirAgrupar = true;
  struct Caso {
    const char* codigo;
    bool todas_familias;
    bool texto_boton;
    std::string estado;  // Estado() without the calls
    std::string accion;  // the action's call, "" for none
  };
  // The screen as the loop sets it before each click. It ends in the separator, so a case appends
  // the TextoMensaje expected afterwards.
  const std::string sin_cambio = "99,00|1/2|3/4|Festivo/0/v|";
  // An unknown code and the VAT code in lower case change nothing, so codes are matched exactly.
  // The VAT option replaces 99,00 by the sum of the lines, 2,50 + 2,50 + 3,00 = 8,00. The resend
  // option is the one that leaves TextoMensaje empty.
  const Caso casos[] = {
      {"5", false, false, sin_cambio + "5", ""},
      {"cambioiva", false, false, sin_cambio + "cambioiva", ""},
      {kOpcionCambioIva, false, false, "8,00|1/2|3/4|Festivo/0/v|CAMBIOIVA", ""},
      {kOpcionTodasFamilias, true, false, sin_cambio + "TODASFAMILIAS", "CargaTodasFamilias"},
      {kOpcionTodasFamilias, false, false, sin_cambio + "TODASFAMILIAS",
       "MuestraPrimeraPaginaFamilias 0"},
      {kOpcionReenvio, false, false, sin_cambio, "CmdCocina_Click"},
      {kOpcionCambioContado, false, false, "99,00|-10/5|3/4|Festivo/0/v|CAMBIOCONTADO", ""},
      {kOpcionCambioTicket, false, false, "99,00|1/2|-10/5|Festivo/0/v|CAMBIOTICKET", ""},
      {kOpcionCambioTicket, false, true, "99,00|1/2|-10/5|Festivo/0/v|CAMBIOTICKET", ""},
      {kOpcionCambioTarifa, false, false, "99,00|1/2|3/4|Normal/255/h|CAMBIOTARIFA", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + (c.todas_familias ? " all" : "") +
                 (c.texto_boton ? " text" : ""));
    // The table is loaded again for each case, and the labels and colours are set afterwards, so
    // neither the previous action nor the load itself shows in the comparison.
    cambiomesa(m_.p(), "5");
    FrmVentasTactilSuper& f = Frm();
    f.LblTotal.SetCaption("99,00");
    f.FpContado.SetForeColor(1);
    f.FpContado.SetBackColor(2);
    f.CmdF12.SetForeColor(3);
    f.CmdF12.SetBackColor(4);
    f.LblTarifa.SetCaption("Festivo");
    f.LblTarifa.SetForeColor(0);
    f.LblTarifa.SetVisible(true);
    m_.p().Parte<EstadoMenuOpciones>().MostrarTodasFamilias = c.todas_familias;
    m_.p().Parte<AjustesAspectoVentas>().TextoBoton = c.texto_boton;
    // Cleared after the table change, whose grid calls do not belong to the click.
    m_.llamadas.clear();
    respuesta_ = c.codigo;
    Pulsa();
    // Every click sends the kitchen's lines first, orders the print copy
    // of a table with lines.
    const std::string accion = c.accion.empty() ? "" : "|" + c.accion;
    EXPECT_EQ(Estado(), c.estado + "|Autococina|ordenarparaimprimir1" + accion);
  }
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
}

TEST_F(MenuOpcionesTest, ThePopUpGetsTheTableAndItsLines) {
  respuesta_ = "";
  Pulsa();
  EXPECT_EQ(visto_,
            "14|" + std::string(kHayArticulos) + "|" + std::to_string(m_.s().LineasMesa.size()));
  const auto& copia = m_.p().Parte<DocumentoImpresion>().LineasImpresion;
  // Entry 0 is not a line of the table and is left out; it is present even for an empty table,
  // which is why the count further down is 1 and not 0.
  for (size_t k = 1; k < copia.size(); ++k) {
    EXPECT_EQ(copia[k].Calificador1, 0);
    EXPECT_TRUE(copia[k].Nlinea.empty());
  }

  // An empty table: no lines, and the copy is not ordered.
  cambiomesa(m_.p(), "5");
  m_.llamadas.clear();
  Pulsa();
  EXPECT_EQ(visto_, "5|" + std::string(kNoHayArticulos) + "|1");
  EXPECT_EQ(m_.llamadas, std::vector<std::string>{"Autococina"});
}

TEST_F(MenuOpcionesTest, TheDocumentsVatFollowsTheServicePlace) {
  struct Caso {
    int iva_incluido;
    const char* cuota;
    const char* total;
  };
  // With 10 percent on a total of 10,00, a place whose prices exclude VAT adds a quota of 1 and
  // reaches 11,00; one whose prices include it adds 0 and stays at 10,00.
  const Caso casos[] = {{0, "1", "11,00"}, {1, "0", "10,00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iva_incluido);
    // The flag belongs to the service place, not the table, so the place of table 14 is looked up.
    // The table is not opened again before the click, so the result rests on the flag as it stands
    // now.
    m_.Sql(
        "UPDATE LugaresServicios SET IvaIncluido = ? WHERE Codigo = "
        "(SELECT Lugar FROM DefMesas WHERE nMesa = 14)",
        {c.iva_incluido});
    m_.s().IvaDeVenta(10);
    Frm().LblTotal.SetCaption("10,00");
    Pulsa();
    EXPECT_EQ(m_.s().CuotaIvaTexto(), c.cuota);
    EXPECT_EQ(m_.s().TotalTexto(), c.total);
    EXPECT_EQ(m_.Log(), std::vector<std::string>{});
  }
}

TEST_F(MenuOpcionesTest, WristbandsWithoutThePictureChooserAskForTheOperatorAgain) {
  struct Caso {
    bool pulseras;
    bool grafico;
    bool pregunta;
  };
  // Only wristbands on together with the picture chooser off brings the question; the other three
  // combinations must not.
  const Caso casos[] = {
      {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.pulseras) + std::to_string(c.grafico));
    m_.p().Parte<InterruptoresServicios>().PulserasActivas = c.pulseras;
    m_.p().Parte<AjustesVenta>().OperadorGrafico = c.grafico;
    m_.llamadas.clear();
    respuesta_ = "";
    Pulsa();
    // The list is checked for being empty first, as back() on an empty vector is undefined. The
    // question has to be the last call, after the kitchen send.
    EXPECT_EQ(!m_.llamadas.empty() && m_.llamadas.back() == "CmdOperador", c.pregunta);
  }
}

TEST_F(MenuOpcionesTest, TheOperatorKeyGuardShowsNoPopUp) {
  m_.p().Parte<AjustesDispositivos>().LlaveDallas = true;
  m_.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
  Pulsa();
  // Only the pop-up's script writes visto_, so an empty text means that it was not shown.
  EXPECT_TRUE(visto_.empty());
  // The operator key sends the table's unsent lines before its choice.
  EXPECT_EQ(m_.llamadas, (std::vector<std::string>{"Autococina", "Autococina", "CmdOperador"}));
}

// Uses no fixture, because the fixture scripts the pop-up and here it must be missing.
TEST(MenuOpcionesSinPopUpTest, AnAbsentPopUpActsOnNoStaleAnswer) {
  MesaEnPantalla m;
  cambiomesa(m.p(), "14");
  bool cobrado = false;
  PuertoCobro& cobro = m.p().Parte<PuertoCobro>();
  cobro.CobraMesaCredito.ReemplazaEnPrueba(
      [&cobrado](const std::string&, const std::string&) { cobrado = true; });
  // Answers an earlier dialog left behind.
  m.p().Nucleo().TextoMensaje = kOpcionTraerPresupuesto;
  m.p().Nucleo().ValorIntroducido = "x#12";
  m.Sql("INSERT INTO Presupuesto (npre, dnicliente, Iva) VALUES ('12', '44', 0)");
  GuionDialogo(m.p(), kCambioFechaHora,
               [&m] { m.p().Nucleo().ValorIntroducido = "20/12/2026#13:45"; });
  const size_t lineas = m.s().LineasMesa.size();
  m.p().Parte<VentanaPrincipal>().Frm().LblTotal.SetCaption("10,00");
  m.ComoLaDejaLaEstacion();
  m.p().Parte<VentanaPrincipal>().Frm().CmdOpciones.Click();
  EXPECT_FALSE(cobrado);
  EXPECT_EQ(m.s().LineasMesa.size(), lineas);
  EXPECT_EQ(m.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 14"), "0");
  ASSERT_FALSE(m.Log().empty());
  // Position 0 means the log line begins with the key's error text; the check after it requires
  // the name of the absent dialog as well.
  EXPECT_EQ(m.Log().back().find(MenuOpciones::kTextoError), 0u);
  EXPECT_NE(m.Log().back().find(kMenuOpciones), std::string::npos);
}

}  // namespace
