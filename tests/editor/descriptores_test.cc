// The descriptors form of the line editor: opened on a line of the table,
// the modifiers it leaves are the line's in the store and on the screen
// whichever key opened the editor, and the kitchen that has the line hears
// of the change.

#include "editor/descriptores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "core/dialogos.h"
#include "core/estado_nucleo.h"
#include "editor/estado_editor.h"
#include "keyboard/clic_linea.h"
#include "keyboard/modifica_linea.h"
#include "keyboard/rejilla_prueba.h"
#include "kitchen/avisos_cambio.h"
#include "platform/page_printer_recording.h"
#include "platform/regional.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

using Codigos = FrmCalificadores::Codigos;

// What the form showed when it opened.
struct VistoDescriptores {
  std::string titulo;
  std::string elegidos;
  std::vector<std::string> teclas;
};

// The waiter does `accion` on the form the next time it opens.
void AlAbrirDescriptores(Programa& p, VistoDescriptores& visto,
                         std::function<void(FrmCalificadores&)> accion) {
  p.Pantalla().user().When(kDescriptores, [&visto, accion](platform::Form& f) {
    auto& d = static_cast<FrmCalificadores&>(f);
    visto.titulo = d.LblTitulo.Caption();
    visto.elegidos = d.LblElegidos.Caption();
    for (int16_t k = 0; k < FrmCalificadores::kPorPagina; ++k) {
      if (d.BtCalificador[k].Visible()) visto.teclas.push_back(d.BtCalificador[k].Caption());
    }
    accion(d);
    if (f.HasWindow()) {
      ADD_FAILURE() << "left open";
      f.Unload();
    }
  });
}

// The installation's modifiers, by code: 3 "Poco hecho" (key 0), 5 "Sin
// sal" (key 1), 8 "Muy hecho" (key 2).
constexpr char kCalificadoresDescriptores[] =
    "INSERT INTO Calificadores (codigo, Descripcion) VALUES (3, 'Poco hecho'), (5, 'Sin sal'), "
    "(8, 'Muy hecho')";

class DescriptoresTest : public ::testing::Test {
 protected:
  DescriptoresTest() {
    base_.Ejecuta(kCalificadoresDescriptores);
    // The kitchen's printer is an installed one, on no port.
    base_.Impresoras({{"COCINA", 1}});
    base_.Impresora(0).OrdenadorRemoto = "-";
    base_.Impresora(0).PuertoVirtual = "-";
    base_.prueba().grabacion().AddPrinter("COCINA");
    MesaConEntrecot();
    base_.sesion().CargaOperadorActual("3");
    base_.sesion().NombreDelOperador("Ana");
    // The editor's descriptors key, as its dispatcher runs it.
    GuionDialogo(p(), kModificarLinea, [this] {
      EstadoEditorLinea& editor = p().Parte<EstadoEditorLinea>();
      editor.ModificadoAlgo = false;
      p().Nucleo().ValorIntroducido = p().Parte<DatosModificarLinea>().CodigoInterno;
      p().Parte<AnfitrionDialogos>().MuestraModal(kDescriptores);
      modificado_ = editor.ModificadoAlgo;
      if (modificado_) ModificarLineaLugarPreparacion(p());
      p().Nucleo().ValorIntroducido = ModificaLinea::kCalificadores;
    });
  }

  Programa& p() { return base_.p(); }

  // Table 12 current with the entrecot, rare, which the kitchen has, and
  // the water.
  void MesaConEntrecot() {
    LineaPedido entrecot = RejillaPrueba::Linea(1, "Entrecot");
    entrecot.LugarPreparacion = "COCINA";
    entrecot.Cocina = true;
    entrecot.Calificador1 = 3;
    base_.Lineas({entrecot, RejillaPrueba::Linea(2, "Agua")});
  }
  // The first line's modifiers in the store and on the screen.
  Codigos Guardados() {
    Filas filas = base_.Consulta(
        "SELECT Calificador1, Calificador2, Calificador3, Calificador4, Calificador5 FROM mesas "
        "WHERE Nlinea = " +
        base_.sesion().LineasMesa[1].Nlinea);
    Codigos c{};
    for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<int16_t>(std::stoi(filas[0][i]));
    return c;
  }
  Codigos EnPantalla() { return CalificadoresDe(base_.sesion().LineasMesa[1]); }
  // The editor opened on the first line by the key of `por_tecla`.
  void AbreEditor(bool por_tecla) {
    if (por_tecla) {
      base_.sesion().CursorMovido(1 - base_.sesion().LineaActualGrid());
      base_.frm().Command7.Click();
    } else {
      base_.grid().ClickCell(1, 1);
    }
  }

  RejillaPrueba base_;
  bool modificado_ = false;
};

TEST_F(DescriptoresTest, TheModifiersChosenAreTheLinesAndTheKitchenHearsOfThem) {
  for (bool por_tecla : {false, true}) {
    SCOPED_TRACE(por_tecla ? "modify key" : "grid click");
    VistoDescriptores visto;
    AlAbrirDescriptores(p(), visto, [](FrmCalificadores& d) {
      // Rare no more, without salt and well done.
      d.BtCalificador[0].Click();
      d.BtCalificador[1].Click();
      d.BtCalificador[2].Click();
      d.CmdAceptar.Click();
    });
    const size_t chits = base_.prueba().grabacion().DocumentsOf("COCINA").size();
    AbreEditor(por_tecla);
    EXPECT_EQ(visto.titulo, "Descriptores de Entrecot");
    EXPECT_EQ(visto.elegidos, "Poco hecho");
    EXPECT_EQ(visto.teclas, (std::vector<std::string>{"Poco hecho", "Sin sal", "Muy hecho"}));
    EXPECT_TRUE(modificado_);
    EXPECT_EQ(Guardados(), (Codigos{5, 8, 0, 0, 0}));
    EXPECT_EQ(EnPantalla(), (Codigos{5, 8, 0, 0, 0}));
    EXPECT_FALSE(p().Nucleo().Cancelado);
    // The kitchen's chit of the change names the new modifiers.
    const auto documentos = base_.prueba().grabacion().DocumentsOf("COCINA");
    ASSERT_EQ(documentos.size(), chits + 1);
    EXPECT_THAT(documentos.back().Texts(), Contains(HasSubstr("Sin sal")));
    // The other key finds the line as it was.
    MesaConEntrecot();
  }
}

// Nothing changed, nothing is written nor sent; a cancel, or a close by
// other means, leaves the line's modifiers, also through the modify key,
// which writes back whatever the form left.
TEST_F(DescriptoresTest, NoChangeOrACancelLeavesTheLineAsItWas) {
  const std::function<void(FrmCalificadores&)> acciones[] = {
      [](FrmCalificadores& d) { d.CmdAceptar.Click(); },
      [](FrmCalificadores& d) {
        d.BtCalificador[1].Click();
        d.CmdCancelar.Click();
      },
      [](FrmCalificadores& d) {
        d.BtCalificador[0].Click();
        d.Dismiss();
      },
  };
  for (const auto& accion : acciones) {
    VistoDescriptores visto;
    AlAbrirDescriptores(p(), visto, accion);
    AbreEditor(true);
    EXPECT_FALSE(modificado_);
    EXPECT_EQ(Guardados(), (Codigos{3, 0, 0, 0, 0}));
    EXPECT_EQ(EnPantalla(), (Codigos{3, 0, 0, 0, 0}));
    EXPECT_TRUE(base_.prueba().grabacion().DocumentsOf("COCINA").empty());
  }
}

// The form's own work, in both layouts of the line store: it writes the
// line it is given, keeps it when the write fails, and touches nothing of
// a line it cannot find.
class DescriptoresDialectosTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  // The demo's modifiers: 1 "Poco hecho", 2 "Al punto", 3 "Muy hecho", 4
  // "Sin sal".
  DescriptoresDialectosTest() : mesa_(GetParam()) {
    LineaPedido l;
    l.Codigo = "202";
    l.Descripcion = "Entrecot";
    l.Cantidad = 1;
    l.Grupo = "0";
    l.LugarPreparacion = "COCINA";
    l.TipoArticulo = "N";
    // Rare (the demo's modifier 1) and one the installation no longer has.
    l.Calificador1 = 1;
    l.Calificador2 = 44;
    nlinea_ = mesa_.Guarda("12", l);
    mesa_.Abre("12");
    DatosModificarLinea& editor = p().Parte<DatosModificarLinea>();
    editor.Mesa = "12";
    editor.Producto = "Entrecot";
    p().Parte<SesionVenta>().EligeCalificadores({1, 44, 0, 0, 0});
  }
  Programa& p() { return mesa_.p(); }
  Codigos Guardados() {
    platform::Recordset rs = mesa_.inst().Lineas("12");
    mesa_.ComoLaDejaLaEstacion();
    Codigos c{};
    for (size_t i = 0; i < c.size(); ++i) {
      c[i] = static_cast<int16_t>(rs["Calificador" + std::to_string(i + 1)].AsDouble());
    }
    return c;
  }
  void Muestra(const std::string& nlinea) {
    p().Nucleo().ValorIntroducido = nlinea;
    p().Parte<EstadoEditorLinea>().ModificadoAlgo = false;
    p().Parte<AnfitrionDialogos>().MuestraModal(kDescriptores);
  }
  Codigos Elegidos() {
    const auto& e = p().Parte<SesionVenta>().CalificadoresElegidos();
    return {e[1], e[2], e[3], e[4], e[5]};
  }

  MesaEnPantalla mesa_;
  std::string nlinea_;
};

TEST_P(DescriptoresDialectosTest, TheFormWritesTheLineItIsGiven) {
  VistoDescriptores visto;
  AlAbrirDescriptores(p(), visto, [](FrmCalificadores& d) {
    d.BtCalificador[2].Click();  // "Muy hecho"
    d.BtCalificador[0].Click();  // let rare go
    d.CmdAceptar.Click();
  });
  Muestra(nlinea_);
  EXPECT_EQ(visto.elegidos, "Poco hecho, Calificador 44");
  EXPECT_EQ(visto.teclas, (std::vector<std::string>{"Poco hecho", "Al punto", "Muy hecho",
                                                    "Sin sal", "Calificador 44"}));
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "") << "the line number is taken at the load";
  EXPECT_TRUE(p().Parte<EstadoEditorLinea>().ModificadoAlgo);
  EXPECT_EQ(Guardados(), (Codigos{44, 3, 0, 0, 0}));
  EXPECT_EQ(Elegidos(), (Codigos{44, 3, 0, 0, 0}));
}

TEST_P(DescriptoresDialectosTest, AWriteThatFailsKeepsTheLineAndTheFormOpen) {
  struct Caso {
    const char* nombre;
    // Breaks the write once the form shows.
    std::function<void()> rompe;
    std::string titulo;
    std::string log;
    int64_t lineas;
  };
  const Caso casos[] = {
      {"a refused statement",
       [this] {
         // The modifiers' update, in either dialect's spelling.
         mesa_.inst().FallaSi([](const std::string& sql) {
           const std::string texto = platform::UCase(sql);
           return texto.rfind("UPDATE", 0) == 0 && texto.find("CALIFICADOR1") != std::string::npos;
         });
       },
       "No se han podido guardar los descriptores: error en la base de datos",
       "FrmDescriptores Fallo simulado", 1},
      {"the line taken by another till",
       [this] {
         mesa_.Sql(mesa_.inst().EsServidor() ? "DELETE FROM mesas WHERE nlinea = ?"
                                             : "DELETE FROM [12] WHERE nlinea = ?",
                   {platform::Variant(static_cast<int64_t>(std::stoll(nlinea_)))});
       },
       "No se han podido guardar los descriptores: Este producto ya ha sido borrado por otro "
       "usuario",
       "FrmDescriptores La linea " + nlinea_ + " ya no esta en la mesa 12", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VistoDescriptores visto;
    std::string titulo;
    bool abierta = false;
    AlAbrirDescriptores(p(), visto, [&](FrmCalificadores& d) {
      c.rompe();
      d.BtCalificador[1].Click();
      d.CmdAceptar.Click();
      titulo = d.LblTitulo.Caption();
      abierta = d.HasWindow();
      d.CmdCancelar.Click();
    });
    Muestra(nlinea_);
    mesa_.inst().FallaSi(nullptr);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(titulo, c.titulo);
    EXPECT_FALSE(p().Parte<EstadoEditorLinea>().ModificadoAlgo);
    if (c.lineas > 0) {
      EXPECT_EQ(Guardados(), (Codigos{1, 44, 0, 0, 0}));
    }
    EXPECT_EQ(mesa_.inst().CuentaLineas("12"), c.lineas);
    EXPECT_EQ(Elegidos(), (Codigos{1, 44, 0, 0, 0}));
    EXPECT_THAT(mesa_.Log(), Contains(c.log));
  }
}

TEST_P(DescriptoresDialectosTest, ALineItCannotFindIsLeftAlone) {
  for (const std::string& nlinea : {std::string("999999"), std::string()}) {
    SCOPED_TRACE(nlinea);
    VistoDescriptores visto;
    bool abierta = false;
    AlAbrirDescriptores(p(), visto, [&](FrmCalificadores& d) {
      d.BtCalificador[1].Click();
      d.CmdAceptar.Click();
      abierta = d.HasWindow();
      d.CmdCancelar.Click();
    });
    Muestra(nlinea);
    EXPECT_EQ(visto.titulo, "No se encuentra la línea " + nlinea + " de la mesa 12");
    EXPECT_TRUE(abierta) << "nothing to accept";
    EXPECT_FALSE(p().Parte<EstadoEditorLinea>().ModificadoAlgo);
    EXPECT_EQ(Elegidos(), (Codigos{1, 44, 0, 0, 0}));
    EXPECT_EQ(Guardados(), (Codigos{1, 44, 0, 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, DescriptoresDialectosTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
