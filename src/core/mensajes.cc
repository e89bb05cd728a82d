#include "core/mensajes.h"

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/ventanas.h"
#include "platform/error.h"

void AgregaMensajeLista(Programa& p) {
  p.Parte<VentanaPrincipal>().Frm().List1.AddItem(p.Nucleo().TextoMensaje);
}

void AnotaMensaje(Programa& p) {
  ConRegistro(p, "frmmensahetiemposhow ", [&] { AgregaMensajeLista(p); });
}

void Avisa(Programa& p, const std::string& texto) {
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = texto;
  AgregaMensajeLista(p);
}

void AvisaImportante(Programa& p, const std::string& texto) {
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = texto;
  // -1: the dialog's flags are the system's 16-bit truth.
  p.Parte<DialogosMensaje>().frmMensaje->EsImportante = -1;
  AgregaMensajeLista(p);
}

FrmMensaje::FrmMensaje(Programa& p) : platform::Form(p.Pantalla(), "FrmMensaje"), p_(p) {
  Label1.SetCaption("¡¡ AVISO IMPORTANTE !!");
  Command3.SetCaption("Crear nuevo articulo");
  Command3.SetVisible(false);
  Timer2.SetInterval(150);
  SetWidth(9000);
  SetHeight(4500);
  Command1.SetWidth(1500);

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
  Timer1.SetInterval(1000);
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
  if (MasTiempo) Timer1.SetInterval(Timer1.Interval() * 50);
  LblMensaje.SetCaption(texto);
  Label1.SetVisible(texto == "Productos reenviados a cocina" ||
                    texto == "Productos en su lugar de Preparación");
  Timer1.SetEnabled(true);
  loop().DoEvents();
  SetTopMost(true);
}

FrmMensajeBloqueo::FrmMensajeBloqueo(Programa& p)
    : platform::Form(p.Pantalla(), "FrmMensajeBloqueo"), p_(p) {
  SetWidth(7000);
  SetHeight(2000);
  FrameCentrado.SetWidth(6760);
  FrameCentrado.SetHeight(1760);
  Label1.SetHeight(400);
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
  Timer_Bloqueo.Timer = [this] {
    if (Compactar && RutaServidor && !(Compactando && Compactando())) Compactar(RutaServidor());
  };
}

DialogosMensaje::DialogosMensaje(Programa& p)
    : frmMensaje(std::make_unique<FrmMensaje>(p)),
      frmMensajeTiempo(std::make_unique<FrmMensajeTiempo>(p)),
      frmMensajeBloqueo(std::make_unique<FrmMensajeBloqueo>(p)),
      frmBloqueo(std::make_unique<FrmBloqueo>(p)) {}
