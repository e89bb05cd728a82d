// The core's windows as a person sees them: each whole on the screen, every
// visible control with a place of its own inside its container.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "comun/diseno_prueba.h"
#include "comun/programa_prueba.h"
#include "core/cerrando_sesion.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"

namespace {

TEST(DisenosTest, TheMainWindowKeepsItsPanelInABandUnderTheSalesScreen) {
  ProgramaPrueba prueba;
  // The window is taken from the program but never shown here, so a caption that its load would
  // set is still empty.
  FrmVentasTactilSuper& frm = prueba.p().Parte<VentanaPrincipal>().Frm();
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the faults found.
  EXPECT_EQ(FallosDiseno(frm), std::vector<std::string>{});
  EXPECT_EQ(frm.Width(), prueba.p().Pantalla().Width());
  EXPECT_EQ(frm.Height(), prueba.p().Pantalla().Height());
  EXPECT_FALSE(frm.Caption().empty());
  EXPECT_GE(frm.MarcoEstacion.Top(), FrmVentasTactilSuper::kAltoVentas);
  // The rest of the window is the sales screen's: what is not in the band
  // stays above it.
  std::vector<std::string> sin_caption;
  for (const platform::Control* c : frm.Controls()) {
    // A timer takes up no place on the screen and a hidden control is not seen, so neither is held
    // to the layout.
    if (!c->Visible() || c->KindName() == "Timer") continue;
    // A null container means the control sits directly on the window. Controls inside another one
    // are left to their container, and MarcoEstacion is excepted because it is the band itself.
    if (c->Container() == nullptr && c != &frm.MarcoEstacion) {
      EXPECT_LE(c->Top() + c->Height(), FrmVentasTactilSuper::kAltoVentas) << c->Name();
    }
    const std::string clase = c->KindName();
    if ((clase == "CommandButton" || clase == "CheckBox") && c->Caption().empty()) {
      sin_caption.push_back(c->Name());
    }
  }
  // The version key is captioned by the window's load.
  EXPECT_EQ(sin_caption, std::vector<std::string>{"Command11"});
}

TEST(DisenosTest, TheFullKeyboardWithEveryCaptionLineShownOverlapsNothing) {
  ProgramaPrueba prueba;
  FrmVentasTactilSuper& frm = prueba.p().Parte<VentanaPrincipal>().Frm();
  // Puts every family and article key in its fullest state at once: captioned, at the height used
  // with text, and with its label showing. Overlaps that appear only when neighbours are all in
  // use can then be found.
  for (int16_t k = 0; k < FrmVentasTactilSuper::kTeclasPagina; ++k) {
    frm.BtFamilia[k].SetCaption("Familia");
    frm.BtFamilia[k].SetHeight(FrmVentasTactilSuper::kAltoTeclaFamiliaConTexto);
    frm.BtArticulo[k].SetCaption("Articulo");
    frm.BtArticulo[k].SetHeight(FrmVentasTactilSuper::kAltoTeclaArticuloConTexto);
    // The keys and labels are different types, so each pointer is cast to the common base for the
    // list to have a single element type.
    for (platform::Control* c : {static_cast<platform::Control*>(&frm.BtFamilia[k]),
                                 static_cast<platform::Control*>(&frm.LblTexto[k]),
                                 static_cast<platform::Control*>(&frm.BtArticulo[k]),
                                 static_cast<platform::Control*>(&frm.LblTextoArti[k])}) {
      c->SetVisible(true);
    }
  }
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &frm.IMAGE1, &frm.IMAGE2, &frm.Command4, &frm.Command6, &frm.LblTarifa}) {
    c->SetVisible(true);
  }
  EXPECT_EQ(FallosDiseno(frm), std::vector<std::string>{});
}

TEST(DisenosTest, EveryMessageDialogIsLaidOutWhateverItsLoadShows) {
  struct Caso {
    const char* nombre;
    // `prepara` sets the state that the window's load will read, and `forma` picks which of the
    // dialogs the case is about.
    std::function<void(Programa&, DialogosMensaje&)> prepara;
    std::function<platform::Form&(DialogosMensaje&)> forma;
  };
  // The return type is spelled out because a lambda would otherwise deduce a plain Form and try to
  // return a copy instead of the dialog itself.
  auto mensaje = [](DialogosMensaje& d) -> platform::Form& { return *d.frmMensaje; };
  auto tipo = [](int16_t t) {
    // `t` is captured by value: the inner function runs long after the call to `tipo` has ended.
    return [t](Programa& p, DialogosMensaje& d) {
      p.Nucleo().TipoMensaje = t;
      p.Nucleo().TextoMensaje = "¿Desea cerrar la mesa 12?";
      d.frmMensaje->Texto2 = "Segunda línea";
    };
  };
  const Caso casos[] = {
      {"information", tipo(1), mensaje},
      {"question", tipo(2), mensaje},
      {"new article", tipo(3), mensaje},
      {"important",
       [tipo](Programa& p, DialogosMensaje& d) {
         // Builds on the information case and then raises the importance flag, where -1 stands for
         // true.
         tipo(1)(p, d);
         d.frmMensaje->EsImportante = -1;
       },
       mensaje},
      {"timed", tipo(1), [](DialogosMensaje& d) -> platform::Form& { return *d.frmMensajeTiempo; }},
      {"wait notice", tipo(1),
       [](DialogosMensaje& d) -> platform::Form& { return *d.frmMensajeBloqueo; }},
      {"compaction", tipo(1), [](DialogosMensaje& d) -> platform::Form& { return *d.frmBloqueo; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A program for each case, so that the texts and flags set by one do not show up in the next.
    ProgramaPrueba prueba;
    DialogosMensaje& dialogos = prueba.p().Parte<DialogosMensaje>();
    // Has to come before Show, since the load decides from this state what the dialog displays.
    c.prepara(prueba.p(), dialogos);
    platform::Form& f = c.forma(dialogos);
    f.Show();
    EXPECT_EQ(FallosDiseno(f), std::vector<std::string>{});
  }
}

TEST(DisenosTest, TheSessionEndWindowSaysWhatItDoes) {
  ProgramaPrueba prueba;
  FrmCerrandoSesion frm(prueba.p());
  // The loop is not run after this, so the delay before the window acts never passes and the
  // layout is judged as it first appears.
  frm.Show();
  EXPECT_EQ(FallosDiseno(frm), std::vector<std::string>{});
  EXPECT_FALSE(frm.EtiquetaCerrando.Caption().empty());
}

}  // namespace
