/*
 * Lets the waiter pick dishes of the current table that are already in the kitchen and writes one
 * kitchen notice for each, either to claim them or to call the next ones. The table, the edited
 * line and the waiter come from DatosModificarLinea, which must be filled before the form loads.
 * CargaLineas turns the stored lines into lineas_ with some already chosen, Pulsa switches the
 * choice, and Envia inserts the notices in a single transaction. The caller learns the result from
 * the shared Cancelado, which is false only after a successful send.
 */
#include "dialogos/avisos_platos.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventanas.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "dialogos/eleccion_tactil.h"
#include "keyboard/clic_linea.h"
#include "kitchen/insercion_aviso.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"
#include "station/cambios_mesa.h"
#include "station/comanda_bloques.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/texto_cocina.h"

namespace t = teclas_tactiles;

namespace {

using platform::Variant;

constexpr int16_t kPorFilaAvisoPl = 3;
constexpr int32_t kAnchoTeclaAvisoPl = 2400;
constexpr int32_t kAltoTeclaAvisoPl = 975;
constexpr int32_t kTopLineasAvisoPl = t::kMargen + 2 * t::kAltoTitulo;
constexpr int32_t kAnchoFormularioAvisoPl =
    2 * t::kMargen + kPorFilaAvisoPl * kAnchoTeclaAvisoPl + (kPorFilaAvisoPl - 1) * t::kHueco;
constexpr int32_t kTopMandosAvisoPl =
    kTopLineasAvisoPl +
    (FrmAvisoPlatos::kPorPagina / kPorFilaAvisoPl) * (kAltoTeclaAvisoPl + t::kHueco);
constexpr int16_t kMandosAvisoPl = 4;
// Shares the width of the three line keys among four command keys: what remains after the margins
// and three gaps, divided by 4.
constexpr int32_t kAnchoMandoAvisoPl =
    (kAnchoFormularioAvisoPl - 2 * t::kMargen - (kMandosAvisoPl - 1) * t::kHueco) / kMandosAvisoPl;
constexpr int32_t kAltoFormularioAvisoPl =
    kTopMandosAvisoPl + kAltoTeclaAvisoPl + t::kMargen + t::kBarraTitulo;
// Colours hold red in the lowest byte and blue in the third, so 0x00FFFF is red plus green.
constexpr int32_t kAmarilloAvisoPl = 0x00FFFF;

// The kind of notice each call is on the kitchen slip.
constexpr int32_t kTipoOrdenReclamacion = 6;
constexpr int32_t kTipoOrdenSiguientes = 7;

// Null counts as 0, so an empty quantity or qualifier does not make the whole read fail.
double NumeroAvisoPl(const Variant& v) { return v.IsNull() ? 0.0 : v.AsDouble(); }

// A line of the store with what its notice carries.
LineaPedido LineaAvisoPl(const platform::Recordset& rs) {
  LineaPedido l;
  l.Nlinea = t::Texto(rs["Nlinea"]);
  l.Codigo = t::Texto(rs["Codigo"]);
  l.Descripcion = t::Texto(rs["Descripcion"]);
  l.Cantidad = NumeroAvisoPl(rs["Cantidad"]);
  const Variant& grupo = rs["Grupo"];
  // A Null course becomes "0", which SinCursoAvisoPl takes as no course.
  l.Grupo = grupo.IsNull() ? "0" : grupo.AsText();
  l.LugarPreparacion = t::Texto(rs["LugarPreparacion"]);
  l.TipoArticulo = t::Texto(rs["TipoArticulo"]);
  // Pointers to the five separate fields let one loop fill them; i = 0 reads column Calificador1
  // into the first.
  int16_t* calificadores[] = {&l.Calificador1, &l.Calificador2, &l.Calificador3, &l.Calificador4,
                              &l.Calificador5};
  for (int i = 0; i < 5; ++i) {
    *calificadores[i] = platform::CInt(NumeroAvisoPl(rs["Calificador" + std::to_string(i + 1)]));
  }
  // Null counts as not in the kitchen, and CargaLineas then leaves the line out.
  const Variant& cocina = rs["Cocina"];
  l.Cocina = !cocina.IsNull() && cocina.AsBool();
  return l;
}

bool SinCursoAvisoPl(const std::string& grupo) { return grupo.empty() || grupo == "0"; }

}  // namespace

// The kind of notice is fixed for the form's life. It decides the form's name, which also heads
// its log entries, the lines chosen at the start, the places notified and the order type written.
FrmAvisoPlatos::FrmAvisoPlatos(Programa& p, Aviso aviso)
    : platform::Form(p.Pantalla(),
                     aviso == Aviso::kSiguientes ? kSiguientesPlatos : kReclamarPlatos),
      p_(p),
      aviso_(aviso) {
  Move(0, 0, kAnchoFormularioAvisoPl, kAltoFormularioAvisoPl);
  SetCaption(aviso == Aviso::kSiguientes ? "Siguientes platos" : "Reclamar platos");
  SetBackColor(t::kFondo);
  const int32_t ancho = kAnchoFormularioAvisoPl - 2 * t::kMargen;
  LblTitulo.Move(t::kMargen, t::kMargen, ancho, t::kAltoTitulo);
  LblTitulo.SetForeColor(t::kBlanco);
  LblAviso.Move(t::kMargen, t::kMargen + t::kAltoTitulo, ancho, t::kAltoTitulo);
  LblAviso.SetForeColor(kAmarilloAvisoPl);
  for (platform::Label* rotulo : {&LblTitulo, &LblAviso}) {
    rotulo->SetBackColor(t::kFondo);
    t::Letra(*rotulo, 14);
  }
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtLinea[k];
    tecla.Move(t::kMargen + (k % kPorFilaAvisoPl) * (kAnchoTeclaAvisoPl + t::kHueco),
               kTopLineasAvisoPl + (k / kPorFilaAvisoPl) * (kAltoTeclaAvisoPl + t::kHueco),
               kAnchoTeclaAvisoPl, kAltoTeclaAvisoPl);
    t::Letra(tecla, 11);
    tecla.Click = [this, k] { Pulsa(k); };
  }
  // The order here is the order on screen, from left to right; the array's size and the key width
  // both come from kMandosAvisoPl.
  const struct {
    platform::CommandButton& tecla;
    const char* texto;
  } mandos[kMandosAvisoPl] = {
      {CmdAnterior, "<"}, {CmdSiguiente, ">"}, {CmdEnviar, "Enviar"}, {CmdSalir, "Salir"}};
  for (int16_t i = 0; i < kMandosAvisoPl; ++i) {
    platform::CommandButton& tecla = mandos[i].tecla;
    tecla.Move(t::kMargen + i * (kAnchoMandoAvisoPl + t::kHueco), kTopMandosAvisoPl,
               kAnchoMandoAvisoPl, kAltoTeclaAvisoPl);
    tecla.SetCaption(mandos[i].texto);
    t::Letra(tecla, 14);
  }
  t::ConectaPaginas(CmdAnterior, CmdSiguiente, pagina_, [this] { MuestraPagina(); });
  CmdEnviar.Click = [this] { Envia(); };
  CmdSalir.Click = [this] { Cancela(); };
}

void FrmAvisoPlatos::Form_Load() {
  RedondeaFormulario(*this, 25);
  // Cancelled until proved otherwise: a close by whatever means other than a completed Envia
  // leaves the caller with true.
  p_.Nucleo().Cancelado = true;
  const DatosModificarLinea& editor = p_.Parte<DatosModificarLinea>();
  LblTitulo.SetCaption(
      (aviso_ == Aviso::kSiguientes ? "Siguientes platos de " : "Reclamar platos de ") +
      editor.AuxDefinicionMesaActual);
  LblAviso.SetCaption("");
  lineas_.clear();
  pagina_ = 0;
  CargaLineas();
  MuestraPagina();
}

// Works in two passes, because the course of the edited line must be known before the other lines
// can be compared with it, and that line may come anywhere in the read.
void FrmAvisoPlatos::CargaLineas() {
  const DatosModificarLinea& editor = p_.Parte<DatosModificarLinea>();
  std::vector<LineaCocina> leidas;
  const bool leido = ConRegistro(p_, Name() + " ", [&] {
    for (platform::Recordset rs = LeerLineasMesa(p_, editor.Mesa); rs.State() == 1 && !rs.Eof();
         rs.MoveNext()) {
      LineaCocina l;
      l.Linea = LineaAvisoPl(rs);
      // Only lines marked as in the kitchen and with a preparation place other than "0" can be
      // notified; those of type "I" are left out too.
      if (!l.Linea.Cocina || l.Linea.TipoArticulo == "I" || l.Linea.LugarPreparacion == "0") {
        continue;
      }
      l.Lugares = LugaresAviso(l.Linea.LugarPreparacion);
      // With no place left to receive it, a notice would reach nobody, so the line is not offered.
      if (l.Lugares.empty()) continue;
      leidas.push_back(std::move(l));
    }
  });
  // An error halfway through the read discards the lines already taken, so the waiter never
  // chooses from a partial list.
  if (!leido) leidas.clear();
  // Stays empty when the edited line was filtered out above; then no line starts chosen.
  std::string curso;
  for (const LineaCocina& l : leidas) {
    if (l.Linea.Nlinea == editor.CodigoInterno) curso = l.Linea.Grupo;
  }
  const GruposPlatoDatos& grupos = p_.Parte<GruposPlatoDatos>();
  for (LineaCocina& l : leidas) {
    // Replaces the stored description with the kitchen's text, which is both shown on the key and
    // written in the notice by Envia.
    l.Linea.Descripcion = TextoCocinaLinea(p_, l.Linea);
    const std::string nombre_curso = DameNombreGrupoPlato(grupos, l.Linea.Grupo);
    l.Rotulo = platform::CStr(l.Linea.Cantidad) + " " + l.Linea.Descripcion +
               (nombre_curso.empty() ? "" : "\n" + nombre_curso);
    const bool misma_linea = l.Linea.Nlinea == editor.CodigoInterno;
    // If the edited line is in course "2", a next-dishes notice starts with every listed line of
    // course "2" chosen. A claim, or an edited line of course "0", starts with that line alone;
    // otherwise all courseless lines would be chosen together.
    const bool mismo_curso =
        aviso_ == Aviso::kSiguientes && !SinCursoAvisoPl(curso) && l.Linea.Grupo == curso;
    l.Elegida = misma_linea || mismo_curso;
  }
  lineas_ = std::move(leidas);
  if (lineas_.empty()) {
    LblAviso.SetCaption(leido ? "No hay platos en cocina" : "No se pueden leer los platos");
  }
}

// A claim goes to the line's places as stored. A next-dishes notice first loses the station's
// excluded places and is rebuilt from the list, so "1" and "3" are joined as "1#3"; an empty
// result makes CargaLineas drop the line.
std::string FrmAvisoPlatos::LugaresAviso(const std::string& lugares) {
  if (aviso_ == Aviso::kReclamacion) return lugares;
  std::vector<std::string> lista;
  AnadeLugaresUnicos(lista, QuitaLugaresExcluidos(p_.Parte<EstadoEstacion>(), lugares),
                     p_.Parte<AjustesImpresion>().PuertoOfficeExclu);
  std::string quedan;
  for (const std::string& lugar : lista) quedan += (quedan.empty() ? "" : "#") + lugar;
  return quedan;
}

void FrmAvisoPlatos::MuestraPagina() {
  t::MuestraPaginaTeclas(BtLinea, kPorPagina, pagina_, lineas_.size(), CmdAnterior, CmdSiguiente,
                         [this](platform::CommandButton& tecla, size_t e) {
                           const LineaCocina& l = lineas_[e];
                           tecla.SetCaption(l.Rotulo);
                           tecla.SetBackColor(l.Elegida ? kColorElegida : kColorLinea);
                           tecla.SetForeColor(l.Elegida ? t::kBlanco : 0);
                         });
  // Hidden while nothing is chosen on whichever page, since the whole list is looked at and not
  // just the keys in view.
  CmdEnviar.SetVisible(t::AlgunaElegida(lineas_));
}

void FrmAvisoPlatos::Pulsa(int16_t k) {
  // The redraw renews both the key's colours and the visibility of "Enviar"; it is skipped when
  // the press changed nothing.
  if (t::AlternaElegida(lineas_, kPorPagina, pagina_, k)) MuestraPagina();
}

void FrmAvisoPlatos::Envia() {
  // Points into lineas_, which must not change until the inserts are done.
  std::vector<const LineaCocina*> elegidas;
  for (const LineaCocina& l : lineas_) {
    if (l.Elegida) elegidas.push_back(&l);
  }
  if (elegidas.empty()) return;
  const DatosModificarLinea& editor = p_.Parte<DatosModificarLinea>();
  const std::string registro = Name() + " ";
  platform::Connection& c = DE(p_).Connection1();
  // Tells the handler whether there is a transaction to undo: an error in the reads before
  // BeginTrans must not cause a rollback.
  bool en_transaccion = false;
  try {
    // Everything a notice reads is read before the first is written.
    const double pedido = platform::Val(DameNumeroPedidoMesa(p_, editor.Mesa));
    // Stays 0 when the number of diners cannot be obtained; that alone does not stop the notice.
    int32_t comensales = 0;
    IgnoraError([&] {
      comensales = platform::CLng(platform::Val(p_.Parte<SesionVenta>().ComensalesMesa()));
    });
    const std::string equipo = DameNombreOrdenador(p_);
    // One time for the whole batch, so notices sent together carry the same moment.
    const platform::DateTime ahora = p_.Reloj().Now();
    // Runs parallel to elegidas: textos[i] holds the five qualifier texts of elegidas[i].
    std::vector<std::array<std::string, 5>> textos;
    for (const LineaCocina* l : elegidas) {
      std::array<std::string, 5> calificadores;
      const std::array<int16_t, 5> codigos = CalificadoresDe(l->Linea);
      for (size_t i = 0; i < codigos.size(); ++i) {
        calificadores[i] = DameDescripcionCalificador(p_, codigos[i]);
      }
      textos.push_back(calificadores);
    }
    const int32_t tipo =
        aviso_ == Aviso::kSiguientes ? kTipoOrdenSiguientes : kTipoOrdenReclamacion;
    // All the notices or none: if the third of four inserts fails, the first two are undone, and
    // sending again does not repeat them.
    c.BeginTrans();
    en_transaccion = true;
    for (size_t i = 0; i < elegidas.size(); ++i) {
      const LineaPedido& l = elegidas[i]->Linea;
      // The values go by position, so their order must follow the parameters of
      // kInsertaAvisoCocina.
      c.Execute(kInsertaAvisoCocina, {Variant(platform::Val(l.Nlinea)),
                                      Variant(editor.Mesa),
                                      Variant(l.Descripcion),
                                      Variant(l.Cantidad),
                                      Variant(l.Grupo),
                                      Variant(elegidas[i]->Lugares),
                                      Variant(editor.CamareroActual),
                                      Variant(ahora),
                                      Variant(textos[i][0]),
                                      Variant(textos[i][1]),
                                      Variant(textos[i][2]),
                                      Variant(textos[i][3]),
                                      Variant(textos[i][4]),
                                      Variant(l.TipoArticulo),
                                      Variant(equipo),
                                      Variant(editor.AuxDefinicionMesaActual),
                                      Variant(editor.AuxLugarServicio),
                                      Variant(tipo),
                                      Variant(0),
                                      Variant(0.0),
                                      Variant(pedido),
                                      Variant(0),
                                      Variant(ahora),
                                      Variant(comensales),
                                      Variant(0),
                                      Variant(std::string()),
                                      Variant(l.Codigo),
                                      Variant(0)});
    }
    c.CommitTrans();
  } catch (const std::exception& e) {
    // An error in the rollback is swallowed, so that the one logged and shown is the error that
    // stopped the send.
    if (en_transaccion) IgnoraError([&] { c.RollbackTrans(); });
    EscribeLog(p_, registro + DescripcionError(e));
    // The form stays open with its choice intact and Cancelado still true, so the waiter can try
    // again or leave.
    LblAviso.SetCaption("No se ha podido avisar a cocina: " + MotivoLlano(e));
    return;
  }
  // The notices are already committed here. A failure to show the message is only logged, and must
  // not pass for a failed send, which would invite a second one.
  ConRegistro(p_, registro, [this] {
    Avisa(p_, aviso_ == Aviso::kSiguientes ? "Siguientes platos enviados a cocina"
                                           : "Platos reclamados a cocina");
  });
  // Set before closing, so the result is in place by the time the caller goes on.
  p_.Nucleo().Cancelado = false;
  Unload();
}

void FrmAvisoPlatos::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
