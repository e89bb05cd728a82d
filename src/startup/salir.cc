#include "startup/salir.h"

#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/visor.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "data/usuarios.h"
#include "platform/database.h"
#include "platform/regional_dates.h"
#include "platform/regional_numbers.h"
#include "startup/procesos.h"

namespace t = teclas_tactiles;

namespace {

// Frees the table only while the store holds no line of it, in the one
// statement: a line another terminal rings after the read keeps it open.
// The table's code is bound last (and, on SQL Server, once more for its
// lines); on Access its lines are its own table.
std::string SqlLiberaMesaVacia(Programa& p, const std::string& mesa) {
  const std::string lineas = p.Nucleo().EsSqlServer ? "SELECT * FROM Mesas WHERE nmesa = ?"
                                                    : "SELECT * FROM " + TablaLineasPorMesa(mesa);
  return "UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, Fecha = ?, Hora = ?, Prepago =? "
         "WHERE (nMesa = ?) AND NOT EXISTS (" +
         lineas + ")";
}

constexpr char kPreguntaCajon[] = "¿Desea cortar la comunicación con el cajon?";
constexpr char kPreguntaBloqueo[] = "¿Desea bloquear el equipo?";
constexpr char kPideDesbloqueo[] =
    "Introduzca la clave de Administrador o usuario Avanzado para desbloquear el equipo";
// Two lines of 20 characters on the customer display.
constexpr char kVisorBloqueado[] = "     bloqueado             Equipo       ";
const std::string kVisorEnBlanco(40, ' ');

// A step of "Apagar" outside the procedures that trap their own errors:
// its failure is written to the daily log and leaving goes on.
template <class F>
void PasoApagar(Programa& p, F&& paso) {
  ConRegistro(p, "FrmSalir Apagar: ", std::forward<F>(paso));
}

}  // namespace

FrmSalir::FrmSalir(Programa& p) : platform::Form(p.Pantalla(), "FrmSalir"), p_(p) {
  SetCaption("Salir");
  // The height takes in the caption bar, so the centred frame is whole.
  Move((p.Pantalla().Width() - 6000) / 2, (p.Pantalla().Height() - 3900) / 2, 6000, 3900);
  FrameCentrado.Move(0, 0, 5640, 3240);
  Label1.SetCaption("Salir de la aplicación");
  Command1.SetCaption("Apagar");
  Command2.SetCaption("Bloquear");
  Command3.SetCaption("Cancelar");
  for (platform::Control* c :
       {static_cast<platform::Control*>(&Label1), static_cast<platform::Control*>(&Command1),
        static_cast<platform::Control*>(&Command2), static_cast<platform::Control*>(&Command3)}) {
    c->SetContainer(&FrameCentrado);
    t::Letra(*c, 12);
  }
  // The load centres the frame in the window; its three keys in a row.
  Label1.Move(240, 240, 5160, 480);
  Label1.SetFontSize(14);
  Command1.Move(300, 1080, 1560, 1200);
  Command2.Move(2040, 1080, 1560, 1200);
  Command3.Move(3780, 1080, 1560, 1200);
  Command1.Click = [this] { Apagar(); };
  Command2.Click = [this] { Bloquear(); };
  Command3.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
}

void FrmSalir::Form_Load() {
  // The touch keys' shaping (90, 10, 60 and 50, 10, 60) belongs to a key
  // control that draws itself; the plain keys here have no such shape.
  Centra();
}

void FrmSalir::Centra() {
  FrameCentrado.SetLeft(Width() / 2 - FrameCentrado.Width() / 2);
  FrameCentrado.SetTop(Height() / 2 - FrameCentrado.Height() / 2);
}

void FrmSalir::Apagar() {
  PasoApagar(p_, [&] {
    const AjustesDispositivosGlobales& cajon = p_.Parte<AjustesDispositivosGlobales>();
    if (cajon.CajonAutomaticoActivo && platform::CDbl(cajon.CajonTipo) != 1 &&
        p_.Parte<AjustesDispositivos>().CajonServidor) {
      if (PreguntaSiNo(p_, kPreguntaCajon, true)) {
        EnviaSalidaDriverCajon(p_, platform::FormatDate(p_.Reloj().Now(), "DDMMYY_HHMMSS"));
      }
    }
  });
  PasoApagar(p_, [&] {
    p_.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kMuereBalanza, "SI");
  });
  CierraMesasVacias();
  p_.Nucleo().Cancelado = false;
  CierraVentanasSalida();
  BorraPuertosVirtuales(p_);
  Unload();
}

void FrmSalir::Bloquear() {
  if (!PreguntaSiNo(p_, kPreguntaBloqueo)) return;
  const bool visor = p_.Parte<AjustesVisor>().VisorActivo;
  if (visor) {
    EscribeVisor(p_, kVisorEnBlanco);
    EscribeVisor(p_, kVisorBloqueado);
  }
  // No limit and no way out: only an accepted code unlocks. Each code is
  // gone from the exchange record as soon as it has been checked.
  p_.Nucleo().TextoMensaje = kPideDesbloqueo;
  bool desbloqueado = false;
  // The program's end is the one way out without a code: nobody is asked
  // any more, and the till ends locked.
  do {
    PideClave(p_, kPideDesbloqueo, ComprobacionUsuarioAvanzado(p_, ClaveComprobada::kDevuelta));
    desbloqueado = EsUsuarioAvanzado(p_, p_.Nucleo().ValorIntroducido);
    p_.Nucleo().ValorIntroducido.clear();
  } while (!desbloqueado && !p_.Pantalla().Closing());
  p_.Nucleo().Cancelado = true;
  // The display may have switched itself off on a failed write.
  if (p_.Parte<AjustesVisor>().VisorActivo) EscribeVisor(p_, kVisorEnBlanco);
  Unload();
}

void FrmSalir::CierraMesasVacias() {
  platform::Recordset abiertas;
  if (!IgnoraError([&] { abiertas = ListarMesasAbiertas(p_); })) return;
  if (!IgnoraError([&] { abiertas.MoveFirst(); })) return;
  while (!abiertas.Eof()) {
    platform::Variant mesa;
    IgnoraError([&] { mesa = abiertas["NMesa"]; });
    platform::Recordset lineas;
    const bool leidas = IgnoraError([&] { lineas = LeerLineasMesa(p_, mesa.AsText()); });
    if (leidas && lineas.State() == 1 && lineas.RecordCount() == 0) {
      IgnoraError([&] {
        const std::string codigo = mesa.AsText();
        std::vector<platform::Variant> valores{ValorColumna(p_, "0", TipoColumna::kBit),
                                               platform::Variant("0"),
                                               platform::Variant("01/01/01"),
                                               platform::Variant("00:00"),
                                               ValorColumna(p_, "0", TipoColumna::kBit),
                                               mesa};
        if (p_.Nucleo().EsSqlServer) valores.emplace_back(codigo);
        DE(p_).Connection1().Execute(SqlLiberaMesaVacia(p_, codigo), valores);
      });
    }
    IgnoraError([&] { lineas.Close(); });
    // A walk that cannot move on would never end.
    if (!IgnoraError([&] { abiertas.MoveNext(); })) break;
  }
  IgnoraError([&] { abiertas.Close(); });
}

void FrmSalir::CierraVentanasSalida() {
  // In shop mode the shop window would be closed first; this system has
  // none, so that statement fails and is skipped.
  IgnoraError([&] {
    if (platform::Form* musica = screen().FindForm("FrmMusica")) musica->Unload();
  });
}

bool MuestraSalir(Programa& p) {
  // Closed by other means than its keys, the dialog leaves the caller in
  // the program.
  p.Nucleo().Cancelado = true;
  FrmSalir dialogo(p);
  dialogo.ShowModal();
  return p.Nucleo().Cancelado;
}
