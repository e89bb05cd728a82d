// Articles made of chosen components on the typed road, the touch entry
// and the several-operators blocks, over a test installation's catalogue
// with a scripted combination dialog; the paid time of timed articles in
// the table's header; and the demo's combinations on its open table.

#include "entry/combinados.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/horarios_tarifa.h"
#include "core/estado_nucleo.h"
#include "entry/pasos_linea.h"
#include "entry/tecleado_prueba.h"
#include "entry/varios_operadores.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional.h"

namespace {

// What a written line shows of its article.
struct LineaVista {
  std::string codigo;
  double cantidad;
  double punitario;
  std::string tipo;
  double iva;
};

class CombinadosTest : public TecleadoPrueba {
 protected:
  CombinadosTest() {
    // The components: their own prices, VAT rates and points; 203 is a
    // timed service of half an hour, 204 a timed article itself.
    Componente("201", "Hamburguesa", 6.5, "N", 21, 4);
    Componente("202", "Refresco", 2.2, "N", 21, 1);
    Componente("203", "Billar - 00:30", 5, "N", 21, 0);
    Componente("204", "Bono tiempo", 3, "A", 21, 0);
    Componente("205", "Vino de la casa", 0, "N", 21, 0);
    MesaDelOperador("4");
  }

  void Componente(const std::string& codigo, const std::string& descripcion, double pvp,
                  const std::string& tipo, double iva, int puntos) {
    ArticuloPrueba a = Articulo(codigo);
    a.Descripcion = descripcion;
    a.DescripcionTactil = descripcion.substr(0, 4);
    a.TipoArticulo = tipo;
    a.Pvp1 = pvp;
    a.Pvp2 = pvp + 10;
    a.IvaArticulo = iva;
    a.Puntos = puntos;
    a.CodigoFamilia = "07";
    Inserta(a);
  }
  // A combination article of the letter, at VAT 10.
  void Combinacion(const std::string& codigo, const std::string& letra) {
    ArticuloPrueba a = Articulo(codigo);
    a.Descripcion = "Menu " + letra;
    a.TipoArticulo = letra;
    a.IvaArticulo = 10;
    a.Puntos = 9;
    Inserta(a);
  }
  BotonArticulo Boton(const std::string& codigo, const std::string& letra) {
    BotonArticulo b;
    b.Codigo = codigo;
    b.Descripcion = "Menu " + letra;
    b.DescripcionTactil = "Men";
    b.TipoArticulo = letra;
    b.IvaArticulo = 10;
    b.Puntos = 9;
    b.Pvp1 = 12;
    return b;
  }
  // The combination dialog's user chooses these codes (index 0 unused).
  void Elige(const std::vector<std::string>& codigos) {
    Dialogo(kDialogoCombinacion, [this, codigos] {
      std::vector<std::string> lista{""};
      lista.insert(lista.end(), codigos.begin(), codigos.end());
      p().Nucleo().ComponentesCombinado = lista;
    });
  }
  void Toca(BotonArticulo& b) { p().Parte<ServiciosLectores>().VerificaCodigoTactil(b); }

  std::vector<LineaVista> Lineas() {
    std::vector<LineaVista> v;
    for (size_t i = 1; i < Sesion().LineasMesa.size(); ++i) {
      const LineaPedido& l = Sesion().LineasMesa[i];
      v.push_back({l.Codigo, l.Cantidad, l.Punitario, l.TipoArticulo, l.IvaArticulo});
    }
    return v;
  }
  int Mostrado(const std::string& nombre) {
    int veces = 0;
    for (const std::string& n : p().Pantalla().ModalShows()) veces += n == nombre ? 1 : 0;
    return veces;
  }
  std::string HoraFin() {
    return Sql("SELECT horaFin FROM DefMesas WHERE nMesa = 12")["horaFin"].AsText();
  }
};

void EsperaLineas(const std::vector<LineaVista>& vistas, const std::vector<LineaVista>& esperadas) {
  ASSERT_EQ(vistas.size(), esperadas.size());
  for (size_t i = 0; i < vistas.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(vistas[i].codigo, esperadas[i].codigo);
    EXPECT_DOUBLE_EQ(vistas[i].cantidad, esperadas[i].cantidad);
    EXPECT_DOUBLE_EQ(vistas[i].punitario, esperadas[i].punitario);
    EXPECT_EQ(vistas[i].tipo, esperadas[i].tipo);
    EXPECT_DOUBLE_EQ(vistas[i].iva, esperadas[i].iva);
  }
}

struct CasoTecleado {
  const char* letra;
  const char* cantidad;
  std::vector<std::string> elegidos;
  std::vector<LineaVista> lineas;
};

TEST_F(CombinadosTest, ATypedCombinationWritesOneLinePerChosenComponent) {
  // Each line at its component's tariff price, with the combination's type
  // letter and VAT rate; "V" and "T" keep the typed quantity for the first
  // component only, "A" writes every component once.
  const std::vector<CasoTecleado> casos = {
      {"V", "2", {"201", "202"}, {{"201", 2, 6.5, "V", 10}, {"202", 1, 2.2, "V", 10}}},
      {"T", "2", {"201", "", "202"}, {{"201", 2, 6.5, "T", 10}, {"202", 1, 2.2, "T", 10}}},
      {"A", "2", {"201", "202"}, {{"201", 1, 6.5, "A", 10}, {"202", 1, 2.2, "A", 10}}},
      {"V", "", {}, {}},
  };
  int n = 0;
  for (const CasoTecleado& c : casos) {
    SCOPED_TRACE(std::string("letter ") + c.letra);
    const std::string codigo = "90" + std::to_string(n++);
    Combinacion(codigo, c.letra);
    MesaVacia();
    Elige(c.elegidos);
    Ventana().txtCantidad.SetText(c.cantidad);
    TecleaIntro(codigo);

    EsperaLineas(Lineas(), c.lineas);
    EXPECT_EQ(NumeroLineas(), static_cast<int64_t>(c.lineas.size()));
    EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
    EXPECT_EQ(p().Parte<SeleccionCombinado>().TipoArticuloSeleccion, c.letra);
  }
  // The dialog was told the article and the units of the last case.
  EXPECT_EQ(p().Nucleo().TextoMensaje, "Menu V");
  EXPECT_EQ(p().Nucleo().ParametroDialogo, "903");
}

TEST_F(CombinadosTest, AChosenCodeWithoutArticleStopsTheCombinationBeforeAnyLine) {
  struct Caso {
    const char* letra;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"T", "Combinación no generada"}, Caso{"V", "Combinación no generada"},
                        Caso{"A", "Combinado no generado"}}) {
    SCOPED_TRACE(c.letra);
    const std::string codigo = std::string("95") + c.letra;
    Combinacion(codigo, c.letra);
    Elige({"201", "999", "202"});
    TecleaIntro(codigo);

    EXPECT_EQ(UltimoMensaje(), c.mensaje);
    EXPECT_EQ(NumeroLineas(), 0);
    EXPECT_EQ(Sesion().LineasMesa.size(), 1u);
    // The code box holds the missing code, selected, for the user to see.
    EXPECT_EQ(Ventana().TxtCodigo.Text(), "999");
    EXPECT_EQ(Ventana().TxtCodigo.SelStart(), 0);
    EXPECT_EQ(Ventana().TxtCodigo.SelLength(), 3);
    Ventana().TxtCodigo.SetText("");
  }
}

TEST_F(CombinadosTest, OnlyWhatTheDialogReturnsIsEntered) {
  Combinacion("910", "T");
  // The components of an earlier combination are still in the list.
  p().Nucleo().ComponentesCombinado = {"", "201", "202"};
  // No dialog at all: logged, nothing entered.
  TecleaIntro("910");
  EXPECT_EQ(NumeroLineas(), 0);
  EXPECT_FALSE(LogQueEmpieza("VerificaCodigoFrmCombinacion").empty());
  // A dialog whose user chose and then cancelled: nothing entered.
  Dialogo(kDialogoCombinacion, [this] {
    p().Nucleo().ComponentesCombinado = {"", "201"};
    p().Nucleo().Cancelado = true;
  });
  TecleaIntro("910");
  EXPECT_EQ(NumeroLineas(), 0);
  // A cancel left by an earlier dialog does not stand for this one.
  p().Nucleo().Cancelado = true;
  Elige({"202"});
  TecleaIntro("910");
  EsperaLineas(Lineas(), {{"202", 1, 2.2, "T", 10}});
}

TEST_F(CombinadosTest, TheStopsOfATypedComponentFollowItsOwnFlags) {
  Combinacion("920", "V");
  // 201 asks for its quantity and modifiers; 202 has modifiers without the
  // quantity stop, so none are asked; 205 has no price.
  Sql("UPDATE MaestroArticulos SET PararCantidad = 1, Calificador = 1 WHERE Codigo = '201'");
  Sql("UPDATE MaestroArticulos SET Calificador = 1 WHERE Codigo = '202'");
  Dialogo(kDialogoCalificadores, [] {});
  std::vector<std::string> precios;
  Dialogo(kDialogoTecladoNumerico, [this, &precios] {
    EstadoNucleo& n = p().Nucleo();
    if (n.TextoMensaje == kTextoCambioCantidad) {
      n.ValorIntroducido = "3";
    } else {
      precios.push_back(n.ParametroDialogo);
      n.ValorIntroducido = "4,5";
    }
  });
  Elige({"201", "202", "205"});
  TecleaIntro("920");

  EsperaLineas(Lineas(),
               {{"201", 3, 6.5, "V", 10}, {"202", 1, 2.2, "V", 10}, {"205", 1, 4.5, "V", 10}});
  EXPECT_EQ(Mostrado(kDialogoCalificadores), 1);
  // The price prompt of a "V" component is told it comes with a quantity.
  EXPECT_EQ(precios, std::vector<std::string>{"cantidad"});
}

TEST_F(CombinadosTest, ACancelledQuantityDropsOnlyThatComponent) {
  Combinacion("921", "T");
  Sql("UPDATE MaestroArticulos SET PararCantidad = 1 WHERE Codigo = '201'");
  Dialogo(kDialogoTecladoNumerico, [this] { p().Nucleo().Cancelado = true; });
  Elige({"201", "202"});
  TecleaIntro("921");
  EsperaLineas(Lineas(), {{"202", 1, 2.2, "T", 10}});
}

struct CasoCombinadoTactil {
  const char* letra;
  const char* cantidad;
  std::vector<std::string> elegidos;
  std::vector<LineaVista> lineas;
  // The touch description of the lines.
  std::vector<std::string> tactiles;
};

TEST_F(CombinadosTest, ATouchedCombinationWritesOneLinePerChosenComponent) {
  const std::vector<CasoCombinadoTactil> casos = {
      // "Z": quantity 1 each, each component's own type letter, the
      // combination's description as touch description.
      {"Z",
       "3",
       {"201", "", "202"},
       {{"201", 1, 6.5, "N", 10}, {"202", 1, 2.2, "N", 10}},
       {"Menu Z", "Menu Z"}},
      {"T",
       "2",
       {"201", "202"},
       {{"201", 2, 6.5, "T", 10}, {"202", 1, 2.2, "T", 10}},
       {"Menu T", "Menu T"}},
      {"V",
       "2",
       {"201", "202"},
       {{"201", 2, 6.5, "V", 10}, {"202", 1, 2.2, "V", 10}},
       {"Hamburguesa", "Refresco"}},
      {"A",
       "2",
       {"204", "202"},
       {{"204", 1, 3, "A", 10}, {"202", 1, 2.2, "A", 10}},
       {"Bono tiempo", "Refresco"}},
      {"T", "", {}, {}, {}},
  };
  for (const CasoCombinadoTactil& c : casos) {
    SCOPED_TRACE(std::string("letter ") + c.letra);
    MesaVacia();
    Elige(c.elegidos);
    Ventana().txtCantidad.SetText(c.cantidad);
    BotonArticulo b = Boton("930", c.letra);
    Toca(b);

    EsperaLineas(Lineas(), c.lineas);
    ASSERT_EQ(Lineas().size(), c.tactiles.size());
    for (size_t i = 0; i < c.tactiles.size(); ++i) {
      EXPECT_EQ(Sesion().LineasMesa[i + 1].DescripcionTactil, c.tactiles[i]);
    }
    EXPECT_EQ(p().Parte<SeleccionCombinado>().TipoArticuloSeleccion, c.letra);
    // Under the hourglass, for the dialog to put back (a logged step, as
    // the "A" case's drink without a duration, puts it back too).
    if (std::string(c.letra) != "A") {
      EXPECT_EQ(p().Pantalla().MousePointer(), platform::kPointerHourglass);
    }
  }
  // Each component's own points (201 has 4, 202 1).
  MesaVacia();
  Elige({"201", "202"});
  BotonArticulo b = Boton("930", "Z");
  Toca(b);
  ASSERT_EQ(Lineas().size(), 2u);
  EXPECT_EQ(Sesion().LineasMesa[1].Puntos, 4);
  EXPECT_EQ(Sesion().LineasMesa[2].Puntos, 1);
}

TEST_F(CombinadosTest, ATouchedCodeWithoutArticleEndsTheEntryWithItsLettersMessage) {
  struct Caso {
    const char* letra;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"Z", "Combinación no generada"}, Caso{"T", "Combinación no generada"},
                        Caso{"V", "Combinación no generada"}, Caso{"A", "Combinado no generado"}}) {
    SCOPED_TRACE(c.letra);
    Elige({"202", "998", "201"});
    BotonArticulo b = Boton("931", c.letra);
    Toca(b);
    EXPECT_EQ(UltimoMensaje(), c.mensaje);
    EXPECT_EQ(Lineas().size(), 0u);
    EXPECT_EQ(Ventana().TxtCodigo.Text(), "998");
    EXPECT_EQ(Ventana().TxtCodigo.SelLength(), 3);
    EXPECT_EQ(Sesion().PuntosActual(), 0);
  }
}

TEST_F(CombinadosTest, TouchedModifiersAreAskedByTheCombinationsLetter) {
  Sql("UPDATE MaestroArticulos SET PararCantidad = 1 WHERE Codigo = '201'");
  Dialogo(kDialogoCalificadores, [] {});
  struct Caso {
    const char* letra;
    int veces;
  };
  // "Z", "V" and "A": only for the component that stops for its quantity;
  // "T": for every component.
  int antes = 0;
  for (const Caso& c : {Caso{"Z", 1}, Caso{"T", 2}, Caso{"V", 1}, Caso{"A", 1}}) {
    SCOPED_TRACE(c.letra);
    Elige({"201", "202"});
    BotonArticulo b = Boton("932", c.letra);
    b.Calificador = true;
    Toca(b);
    EXPECT_EQ(Mostrado(kDialogoCalificadores) - antes, c.veces);
    antes = Mostrado(kDialogoCalificadores);
  }
  // Without the combination's flag nobody is asked.
  Elige({"201", "202"});
  BotonArticulo b = Boton("932", "T");
  Toca(b);
  EXPECT_EQ(Mostrado(kDialogoCalificadores), antes);
}

TEST_F(CombinadosTest, ATimedComponentExtendsTheTablesPaidTime) {
  // The table opens with its first line, at the clock's 10:30.
  Elige({"203", "204", "203"});
  BotonArticulo b = Boton("940", "A");
  Toca(b);
  EsperaLineas(Lineas(), {{"203", 1, 5, "A", 10}, {"204", 1, 3, "A", 10}, {"203", 1, 5, "A", 10}});
  // Counted from the opening while the table was not warned: the second
  // half hour does not add up, and a timed component of type "A" adds
  // nothing.
  EXPECT_EQ(HoraFin(), "11:00");
  EXPECT_FALSE(Sql("SELECT Avisado FROM DefMesas WHERE nMesa = 12")["Avisado"].AsBool());
}

TEST_F(CombinadosTest, TheEndTimeCountsFromTheWarningOrTheOpening) {
  struct Caso {
    const char* hora;
    bool avisado;
    const char* hora_fin;
    const char* descripcion;
    const char* esperada;
  };
  const Caso casos[] = {
      {"20:00", false, "SinHora", "Billar - 00:30", "20:30"},
      {"20:00", true, "21:00", "Billar - 00:30", "21:30"},
      {"20:00", true, "23:45", "Billar -00:30", "00:15"},
      {"20:00", false, "SinHora", "Sala-privada - 01:15", "21:15"},
      // A duration or a base that is not a time changes nothing.
      {"20:00", false, "SinHora", "Billar - media hora", "SinHora"},
      {"20:00", false, "SinHora", "Billar", "SinHora"},
      {"20:00", true, "SinHora", "Billar - 00:30", "SinHora"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.descripcion) + " from " + c.hora_fin);
    Sql("UPDATE DefMesas SET hora = ?, Avisado = ?, horaFin = ? WHERE nMesa = 12",
        {c.hora, c.avisado, c.hora_fin});
    const size_t registro = LogQueEmpieza("VerificaCodigoTactil").size();
    AmpliaHoraMesa(p(), "VerificaCodigoTactil", c.descripcion);
    EXPECT_EQ(HoraFin(), c.esperada);
    const bool cambia = std::string(c.esperada) != "SinHora";
    EXPECT_EQ(Sql("SELECT Avisado FROM DefMesas WHERE nMesa = 12")["Avisado"].AsBool(),
              cambia ? false : c.avisado);
    EXPECT_EQ(LogQueEmpieza("VerificaCodigoTactil").size(), registro + (cambia ? 0 : 1));
  }
}

TEST_F(CombinadosTest, SeveralOperatorsShareOneChoiceOfComponents) {
  struct Caso {
    const char* letra;
    std::vector<double> cantidades;  // of the first component, per operator
  };
  // Box "1", three operators: every block shares the thousandths equally,
  // the one left over to the first, so the shares add up to the one
  // touched.
  for (const Caso& c : {Caso{"Z", {0.334, 0.333, 0.333}}, Caso{"T", {0.334, 0.333, 0.333}},
                        Caso{"V", {0.334, 0.333, 0.333}}, Caso{"A", {0.334, 0.333, 0.333}}}) {
    SCOPED_TRACE(c.letra);
    MesaVacia();
    const int mostrado = Mostrado(kDialogoCombinacion);
    Elige({"201"});
    BotonArticulo b = Boton("950", c.letra);
    ContextoMulti ctx;
    ctx.Operadores = 3;
    ctx.CantidadGuardada = "1";
    ctx.Q = 1;
    for (int16_t i = 0; i < 3; ++i) {
      ctx.Operador = i;
      ctx.CantidadRepartida = false;
      Sesion().CargaOperadorMesa("OP" + std::to_string(i));
      Ventana().txtCantidad.SetText(ctx.CantidadGuardada);
      Ventana().TxtCodigo.SetText(b.Codigo);
      ASSERT_TRUE(CombinadoVariosOperadores(p(), b, c.letra, ctx));
    }
    EXPECT_EQ(Mostrado(kDialogoCombinacion) - mostrado, 1);
    ASSERT_EQ(Lineas().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const LineaPedido& l = Sesion().LineasMesa[i + 1];
      EXPECT_EQ(l.Codigo, "201");
      EXPECT_EQ(l.Operador, "OP" + std::to_string(i));
      EXPECT_NEAR(l.Cantidad, c.cantidades[i], 1e-9);
      // 201's 4 points among three: 1 each.
      EXPECT_EQ(l.Puntos, 1);
    }
  }
  // A missing component stops the first operator before any line.
  MesaVacia();
  Elige({"201", "997"});
  BotonArticulo b = Boton("951", "Z");
  ContextoMulti ctx;
  ctx.Operadores = 2;
  EXPECT_FALSE(CombinadoVariosOperadores(p(), b, "Z", ctx));
  EXPECT_EQ(Lineas().size(), 0u);
  EXPECT_EQ(UltimoMensaje(), "Combinación no generada");
}

}  // namespace

// The demo installation's open table 14 (opened at 13:30, tariff 1 at all
// hours) made current on the sales screen, as a waiter finds it.
class CombinadosDemoTest : public ::testing::Test {
 protected:
  CombinadosDemoTest() {
    p().Nucleo().HayConexion = true;
    p().Parte<HorariosTarifaMemoria>().ReDim();
    mesa_.Abre("14");
  }
  Programa& p() { return mesa_.p(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  platform::Recordset Sql(const std::string& sql) { return mesa_.Consulta(sql); }
  // The table's lines of these codes in the main database, "code|quantity|
  // unit price|type|VAT" each.
  std::vector<std::string> Guardadas(const std::string& codigos) {
    std::vector<std::string> filas;
    platform::Recordset rs =
        Sql("SELECT CODIGO, Cantidad, Punitario, TipoArticulo, Ivaarticulo FROM mesas WHERE "
            "NMESA = '14' AND CODIGO IN (" +
            codigos + ") ORDER BY Nlinea");
    for (; !rs.Eof(); rs.MoveNext()) {
      filas.push_back(rs["CODIGO"].AsText() + "|" + platform::CStr(rs["Cantidad"].AsDouble()) +
                      "|" + platform::CStr(rs["Punitario"].AsDouble()) + "|" +
                      rs["TipoArticulo"].AsText() + "|" + rs["Ivaarticulo"].AsText());
    }
    return filas;
  }
  void Teclea(const std::string& texto) {
    for (char c : texto) frm().TxtCodigo.PressKey(static_cast<unsigned char>(c));
  }

  MesaEnPantalla mesa_;
};

TEST_F(CombinadosDemoTest, TheDemoCombinationsBecomeTheirComponentsLinesInTheMainDatabase) {
  ASSERT_EQ(p().Parte<SesionVenta>().MesaActual(), "14");
  // The waiter picks a paella and a beer for the plate-and-drink article,
  // two of them typed before its code.
  GuionDialogo(p(), kDialogoCombinacion, [this] {
    p().Nucleo().ComponentesCombinado = {"", "201", "401"};
  });
  frm().txtCantidad.SetText("2");
  Teclea("CB2\r");
  EXPECT_EQ(Guardadas("'201', '401', 'CB2'"),
            (std::vector<std::string>{"201|2|14|V|10", "401|1|2,2|V|10"}));
  EXPECT_EQ(frm().TxtCodigo.Text(), "");

  // Half an hour of billiards, touched: the table's paid time runs from its
  // opening.
  GuionDialogo(p(), kDialogoCombinacion, [this] {
    p().Nucleo().ComponentesCombinado = {"", "CB4"};
  });
  BotonArticulo billar;
  billar.Codigo = "CB3";
  billar.Descripcion = "Billar por tiempo";
  billar.TipoArticulo = "A";
  billar.IvaArticulo = 21;
  p().Parte<ServiciosLectores>().VerificaCodigoTactil(billar);
  EXPECT_EQ(Guardadas("'CB4'"), std::vector<std::string>{"CB4|1|5|A|21"});
  EXPECT_EQ(Sql("SELECT horaFin FROM DefMesas WHERE nMesa = 14")["horaFin"].AsText(), "14:00");
}
