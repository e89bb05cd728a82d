/*
 * Builds the start form and hands out the program's one instance of it. The constructor sets
 * captions and sizes, then ColocaCabecera fills the upper part of FrameCentrado and ColocaTeclado
 * fills Frame1 below it. No event handler is set here: FormularioInicio::Frm creates the form,
 * lets the attachers add theirs, and loads it last.
 */
#include "data/frm_inicio.h"

#include <initializer_list>
#include <string>

#include "core/disposicion_tactil.h"
#include "core/programa.h"
#include "core/teclado.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kFondo = 0x00503E2C;
constexpr int32_t kRojo = 0x000000FF;

// The keys of the code entry, in twips inside Frame1.
constexpr int32_t kLado = kLadoTecla;
constexpr int32_t kColumnas[] = {3480, 4320, 5160, 6000};
// Columns and rows are both 840 twips apart. Entries are picked by index, so a new column or row
// must keep the existing positions.
constexpr int32_t kFilas[] = {120, 960, 1800, 2640};

}  // namespace

frmInicio::frmInicio(Programa& p)
    : platform::Form(p.Pantalla(), "frmInicio"), PuertoCom(p, this, "PuertoCom") {
  Label2.SetCaption("Espere un momento ...");
  Label6.SetCaption("Modulo impresión");
  LblTitulo.SetCaption("Contraseña");
  fpBtn1.SetCaption("Cashlogic");
  fpEmer.SetCaption("Pulsar para entrar en Emergencias");
  SetCaption("ZupRestaurantes");
  Move(0, 0, p.Pantalla().Width(), p.Pantalla().Height());
  SetBackColor(kFondo);
  FrameCentrado.Move(0, 0, 9600, 7200);
  Frame1.SetContainer(&FrameCentrado);
  // Coordinates are relative to FrameCentrado. The lowest header keys end at 2850 + 630 = 3480, so
  // Frame1 can start at 3600; it ends at 7100, inside the 7200 height.
  Frame1.Move(600, 3600, 7000, 3500);
  ColocaCabecera();
  ColocaTeclado();
}

void frmInicio::ColocaCabecera() {
  const struct {
    platform::Control* control;
    int32_t left, top, width, height;
  } cabecera[] = {
      {&Label6, 300, 150, 9000, 540},          {&ImagenResta, 300, 780, 1800, 1350},
      {&Label2, 2280, 780, 7020, 330},         {&Label1, 2280, 1140, 7020, 300},
      {&Barra, 2280, 1500, 7020, 270},         {&lblVersion, 2280, 1860, 7020, 270},
      {&Label3, 2280, 2160, 7020, 270},        {&Label4, 2280, 2460, 7020, 300},
      {&LBLemergencias, 300, 2220, 1800, 300}, {&fpEmer, 300, 2850, 3900, 630},
      {&fpBtn1, 4350, 2850, 1950, 630},        {&Command1, 6450, 2850, 900, 630},
      {&Command2, 7425, 2850, 900, 630},       {&Command3, 8400, 2850, 900, 630},
  };
  for (const auto& c : cabecera) {
    c.control->SetContainer(&FrameCentrado);
    c.control->Move(c.left, c.top, c.width, c.height);
    c.control->SetFontName("Arial");
    c.control->SetFontSize(10);
  }
  // These overrides must follow the loop, which gives every header control Arial 10.
  Label6.SetFontSize(20);
  Label6.SetFontBold(true);
  Label2.SetFontSize(12);
  Label4.SetFontBold(true);
  LBLemergencias.SetForeColor(kRojo);
  LBLemergencias.SetFontBold(true);
  // Keys of the start screen nothing gives a caption or a use: hidden, so
  // a person sees no blank key.
  for (platform::CommandButton* tecla : {&Command1, &Command2, &Command3}) {
    tecla->SetVisible(false);
  }
  // The serial line has no window of its own.
  PuertoCom.Move(0, 0, 480, 480);
  PuertoCom.SetVisible(false);
}

void frmInicio::ColocaTeclado() {
  LblTitulo.SetContainer(&Frame1);
  LblTitulo.Move(120, 120, 3000, 495);
  txtCantidad.SetContainer(&Frame1);
  txtCantidad.Move(120, 735, 3000, 495);
  for (const PosicionTecla& t : kDigitosTeclado) {
    // The digit is the array index, so the key captioned "7" is Numeros[7] wherever the layout
    // puts it.
    platform::CommandButton& tecla = Numeros[t.digito];
    tecla.SetContainer(&Frame1);
    tecla.SetCaption(std::to_string(t.digito));
    tecla.Move(kColumnas[t.columna], kFilas[t.fila], kLado, kLado);
  }
  const struct {
    int16_t indice;
    const char* texto;
    int32_t fila;
    int32_t columna;
    // OK starts at 1800 and is 1575 high, so it ends at 3375 and also covers the last row of its
    // column.
    int32_t alto;
  } mandos[] = {{0, "OK", 2, 3, 1575},
                {1, "<", 1, 3, kLado},
                {2, "Salir", 0, 3, kLado},
                {3, "-", 3, 1, kLado}};
  for (const auto& m : mandos) {
    platform::CommandButton& tecla = Aceptarr[m.indice];
    tecla.SetContainer(&Frame1);
    tecla.SetCaption(m.texto);
    tecla.Move(kColumnas[m.columna], kFilas[m.fila], kLado, m.alto);
  }
  // Touch keys a finger reads at a glance.
  for (int16_t i = 0; i < Numeros.Count(); ++i) t::Letra(Numeros[i], 16);
  for (int16_t i = 0; i < Aceptarr.Count(); ++i) t::Letra(Aceptarr[i], 12);
  t::Letra(LblTitulo, 12);
  t::Letra(txtCantidad, 16);
}

frmInicio& FormularioInicio::Frm() {
  if (!frm_) {
    frm_ = std::make_unique<frmInicio>(p_);
    // frm_ is already set, so an attacher that calls Frm() gets this same form. Attachers run
    // before Load so that their load handlers are in place; one appended after the first call is
    // not run.
    for (const auto& acopla : acopladores) acopla(p_, *frm_);
    frm_->Load();
  }
  return *frm_;
}
