#include "core/mensajes.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/ventanas.h"
#include "platform/error.h"

namespace {

constexpr int32_t kRojo = 0x000000FF;
// The accept key's place in its frame as designed; an information moves it.
constexpr int32_t kIzquierdaAceptar = 2640;
// The timed message's stay, before MasTiempo lengthens it.
constexpr int32_t kEstanciaTiempoMs = 1000;

void Fuente(std::initializer_list<platform::Control*> controles, double tamano, bool negrita) {
  for (platform::Control* c : controles) {
    c->SetFontName("Arial");
    c->SetFontSize(tamano);
    c->SetFontBold(negrita);
  }
}

void Dentro(platform::Control& contenedor, std::initializer_list<platform::Control*> controles) {
  for (platform::Control* c : controles) c->SetContainer(&contenedor);
}

// Centres a window of that size on the screen.
void Centra(platform::Form& f, int32_t ancho, int32_t alto) {
  const platform::Screen& pantalla = f.screen();
  f.Move((pantalla.Width() - ancho) / 2, (pantalla.Height() - alto) / 2, ancho, alto);
}

}  // namespace

// The text is taken before the window is made: its load lists messages of
// its own through the record.
void AgregaMensajeLista(Programa& p) { ListaMensaje(p, p.Nucleo().TextoMensaje); }

void AnotaMensaje(Programa& p) {
  ConRegistro(p, "frmmensahetiemposhow ", [&] { AgregaMensajeLista(p); });
}

void Avisa(Programa& p, const std::string& texto) {
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = texto;
  AgregaMensajeLista(p);
}

void ListaMensaje(Programa& p, std::string texto) {
  p.Parte<VentanaPrincipal>().Frm().List1.AddItem(texto);
}

void AvisaYRegistra(Programa& p, const std::string& registro, const std::string& texto) {
  IgnoraError([&] { ListaMensaje(p, texto); });
  EscribeLog(p, registro + texto);
}

void AvisaImportante(Programa& p, const std::string& texto) {
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = texto;
  OpcionesDeUnMensaje una(p);
  // -1: the dialog's flags are the system's 16-bit truth.
  una.mensaje.EsImportante = -1;
  AgregaMensajeLista(p);
}

OpcionesDeUnMensaje::OpcionesDeUnMensaje(Programa& p)
    : mensaje(*p.Parte<DialogosMensaje>().frmMensaje),
      tiempo(*p.Parte<DialogosMensaje>().frmMensajeTiempo),
      es_importante_(mensaje.EsImportante),
      texto2_(mensaje.Texto2),
      mi_tiempo_(mensaje.miTiempo),
      mas_tiempo_(tiempo.MasTiempo) {}

OpcionesDeUnMensaje::~OpcionesDeUnMensaje() {
  mensaje.EsImportante = es_importante_;
  mensaje.Texto2 = std::move(texto2_);
  mensaje.miTiempo = mi_tiempo_;
  tiempo.MasTiempo = mas_tiempo_;
}

FrmMensaje::FrmMensaje(Programa& p) : platform::Form(p.Pantalla(), "FrmMensaje"), p_(p) {
  Label1.SetCaption("¡¡ AVISO IMPORTANTE !!");
  Command3.SetCaption("Crear nuevo articulo");
  Command3.SetVisible(false);
  Command1.SetCaption("Aceptar");
  Command2.SetCaption("Cancelar");
  Timer2.SetInterval(150);
  Centra(*this, 9000, 4500);
  // The message fills the frame; the warning line and the countdown share
  // its top; the keys sit in Frame1 along its bottom. For an information
  // the load moves Command1 by the window's width.
  FrameCentrado.Move(120, 90, 8760, 3930);
  Dentro(FrameCentrado, {&Label1, &Label3, &LblMensaje, &Label2, &Frame1});
  Label1.Move(120, 90, 7440, 420);
  Label3.Move(7680, 90, 960, 420);
  LblMensaje.Move(120, 600, 8520, 1440);
  Label2.Move(120, 2070, 8520, 390);
  Frame1.Move(120, 2520, 8520, 1290);
  Dentro(Frame1, {&Command1, &Command2, &Command3});
  Command1.Move(kIzquierdaAceptar, 195, 1500, 900);
  Command2.Move(4380, 195, 1500, 900);
  Command3.Move(4380, 195, 2700, 900);
  Fuente({&LblMensaje, &Label2}, 12, false);
  Fuente({&Label1, &Label3, &Command1, &Command2, &Command3}, 12, true);
  Label1.SetForeColor(kRojo);
  Label3.SetForeColor(kRojo);

  Timer1.Timer = [this] {
    --cuenta_atras_;
    Label3.SetCaption(std::to_string(cuenta_atras_));
    if (cuenta_atras_ < 1) {
      Timer1.SetEnabled(false);
      Frame1.SetVisible(true);
      Label3.SetCaption("");
      cuenta_atras_ = 5;
    }
  };
  Timer2.Timer = [this] {
    ParpadeaFondo(*this, pulso_);
    Refresh();
  };
  Timer3.Timer = [this] { Command1.Click.Raise(); };
  Command1.Click = [this] { Cerrar(true); };
  Command2.Click = [this] { Cerrar(false); };
  Command3.Click = [this] {
    CrearNuevoArticulo = 0;
    p_.Nucleo().RespuestaMensaje = true;
    EsImportante = 0;
    p_.Nucleo().TextoMensaje = "nuevoarticulo";
    miTiempo = 0;
    Unload();
  };
}

void FrmMensaje::Cerrar(bool respuesta) {
  p_.Nucleo().RespuestaMensaje = respuesta;
  EsImportante = 0;
  Texto2.clear();
  miTiempo = 0;
  Unload();
}

// Closed by a key, by its own timer or from outside, the dialog keeps
// nothing of this showing for the next.
void FrmMensaje::Form_Unload(int16_t& /*Cancel*/) {
  EsImportante = 0;
  Texto2.clear();
  miTiempo = 0;
  CrearNuevoArticulo = 0;
  Timer1.SetEnabled(false);
  Timer3.SetEnabled(false);
  Timer3.SetInterval(0);
  cuenta_atras_ = 5;
}

void FrmMensaje::Form_Load() {
  EstadoNucleo& n = p_.Nucleo();
  screen().Beep();
  pulso_ = 0;
  if (miTiempo < 1) {
    Timer3.SetInterval(0);
  } else {
    // A 16-bit product, as the interval is computed.
    int32_t intervalo = static_cast<int32_t>(miTiempo) * 1000;
    if (intervalo > 32767) platform::Raise(platform::kOverflow);
    Timer3.SetInterval(intervalo);
    Timer3.SetEnabled(true);
  }
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  screen().SetMousePointer(platform::kPointerDefault);
  // The keys as designed, then as this mode wants them: an earlier
  // information or new-article showing must not leave a question without
  // its no key.
  Command1.SetLeft(kIzquierdaAceptar);
  Command2.SetVisible(true);
  Command3.SetVisible(false);
  Frame1.SetVisible(true);
  if (n.TipoMensaje == 3) {
    Command3.SetVisible(true);
    Command2.SetVisible(false);
  }
  if (EsImportante) {
    Label1.SetVisible(true);
    screen().Beep();
    screen().Beep();
  } else {
    Label1.SetVisible(false);
  }
  if (n.TipoMensaje == 1) {
    Command2.SetVisible(false);
    Command1.SetLeft(Width() / 2 - Command1.Width());
  }
  LblMensaje.SetCaption(n.TextoMensaje);
  if (!Texto2.empty()) {
    Label2.SetCaption(Texto2);
    Label2.SetVisible(true);
  } else {
    Label2.SetVisible(false);
  }
  n.TipoMensaje = 2;
  if (EsImportante) {
    Frame1.SetVisible(false);
    cuenta_atras_ = 5;
    Timer1.SetInterval(1000);
    Timer1.SetEnabled(true);
    Label3.SetCaption("5");
    Label3.SetVisible(true);
  } else {
    Label3.SetVisible(false);
  }
  SetTopMost(true);
}

FrmMensajeTiempo::FrmMensajeTiempo(Programa& p)
    : platform::Form(p.Pantalla(), "FrmMensajeTiempo"), p_(p) {
  Label1.SetCaption("Espere por favor ...");
  Centra(*this, 7200, 2400);
  FrameCentrado.Move(120, 90, 6960, 1890);
  Dentro(FrameCentrado, {&LblMensaje, &Label1});
  LblMensaje.Move(120, 150, 6720, 1080);
  Label1.Move(120, 1320, 6720, 390);
  Fuente({&LblMensaje}, 12, true);
  Fuente({&Label1}, 10, false);
  Timer1.SetInterval(kEstanciaTiempoMs);
  Timer1.SetEnabled(false);
  Timer1.Timer = [this] {
    try {
      MasTiempo = 0;
      Timer1.SetEnabled(false);
      Unload();
    } catch (const std::exception& e) {
      MasTiempo = 0;
      EscribeLog(p_, "mensaje tiempo Err " + DescripcionError(e));
      EscribeLog(p_, p_.Nucleo().TextoMensaje);
      Unload();
    }
  };
}

void FrmMensajeTiempo::Form_Load() {
  const std::string& texto = p_.Nucleo().TextoMensaje;
  screen().SetMousePointer(platform::kPointerDefault);
  screen().Beep();
  // From the design's second each time: a longer showing must not lengthen
  // the next.
  Timer1.SetInterval(MasTiempo ? kEstanciaTiempoMs * 50 : kEstanciaTiempoMs);
  LblMensaje.SetCaption(texto);
  Label1.SetVisible(texto == "Productos reenviados a cocina" ||
                    texto == "Productos en su lugar de Preparación");
  Timer1.SetEnabled(true);
  loop().DoEvents();
  SetTopMost(true);
}

void FrmMensajeTiempo::Form_Unload(int16_t& /*Cancel*/) { MasTiempo = 0; }

FrmMensajeBloqueo::FrmMensajeBloqueo(Programa& p)
    : platform::Form(p.Pantalla(), "FrmMensajeBloqueo"), p_(p) {
  // The load places the window: 100 twips from the top, or the whole
  // screen with Grande, the frame then 240 twips smaller each way. The
  // height takes in the caption bar over the frame.
  SetWidth(7000);
  SetHeight(2100);
  FrameCentrado.Move(120, 0, 6760, 1760);
  Dentro(FrameCentrado, {&LblMensaje, &Label1});
  LblMensaje.Move(0, 120, 6760, 900);
  Label1.Move(0, 1080, 6760, 400);
  Fuente({&LblMensaje}, 12, true);
  Fuente({&Label1}, 10, false);
  Timer1.SetEnabled(false);
  Timer1.Timer = [this] {
    Timer1.SetEnabled(false);
    Grande = 0;
  };
}

void FrmMensajeBloqueo::Form_Load() {
  screen().SetMousePointer(platform::kPointerDefault);
  screen().Beep();
  if (Grande) {
    SetHeight(screen().Height());
    SetWidth(screen().Width());
    FrameCentrado.SetWidth(Width() - 240);
    FrameCentrado.SetHeight(Height() - 240);
    Label1.SetTop(FrameCentrado.Height() - Label1.Height());
    LblMensaje.SetWidth(FrameCentrado.Width());
    Label1.SetWidth(FrameCentrado.Width());
  } else {
    SetTop(100);
    SetLeft((screen().Width() - Width()) / 2);
  }
  LblMensaje.SetCaption(p_.Nucleo().TextoMensaje);
  loop().DoEvents();
  Timer1.SetInterval(250);
  Timer1.SetEnabled(true);
}

FrmBloqueo::FrmBloqueo(Programa& p) : platform::Form(p.Pantalla(), "FrmBloqueo") {
  SetCaption("Bloqueo");
  Centra(*this, 4800, 1200);
  Timer_Bloqueo.Timer = [this] {
    if (Compactar && RutaServidor && !(Compactando && Compactando())) Compactar(RutaServidor());
  };
}

DialogosMensaje::DialogosMensaje(Programa& p)
    : frmMensaje(std::make_unique<FrmMensaje>(p)),
      frmMensajeTiempo(std::make_unique<FrmMensajeTiempo>(p)),
      frmMensajeBloqueo(std::make_unique<FrmMensajeBloqueo>(p)),
      frmBloqueo(std::make_unique<FrmBloqueo>(p)) {}
