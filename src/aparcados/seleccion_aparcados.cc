/*
 * Builds the touch forms that choose a parked ticket, parked orders or a customer. They share a
 * layout made by DisenaLista and a paged key list, PaginasLista, which turns a key's position into
 * an entry. Constructors place controls and bind clicks; Form_Load resets the answers and reads
 * the data, so a form starts clean whenever it loads. Answers go back through the core state, and
 * for a customer order through the session as well. When a read fails the list is emptied and the
 * notice says so.
 */
#include "aparcados/seleccion_aparcados.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "aparcados/ultimo_pedido.h"
#include "cobro/formularios_cobro.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "dialogos/eleccion_tactil.h"
#include "platform/regional_dates.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "salesrules/documento_impresion.h"
#include "tables/menu_opciones.h"

namespace {

namespace tt = teclas_tactiles;

constexpr int16_t kPorFilaLista = 2;
constexpr int32_t kAnchoTeclaLista = 3000;
constexpr int32_t kAltoTeclaLista = 900;
constexpr int32_t kAltoAvisoLista = 480;
constexpr int32_t kAnchoMandoLista = 2400;
constexpr int32_t kRojoAviso = 0x0000FF;
constexpr int32_t kTeclaOtra = 0xE0E0E0;

// kPorPagina must be a multiple of kPorFilaLista: with 9 keys this gives 4 rows, and DisenaLista
// would place the ninth key on top of the page keys.
constexpr int32_t kFilasLista = PaginasLista::kPorPagina / kPorFilaLista;
// One gap between two columns; a third column would need a second gap here.
constexpr int32_t kAnchoListaTeclas = kPorFilaLista * kAnchoTeclaLista + tt::kHueco;
// A gap follows each row except the last, hence the one taken off.
constexpr int32_t kAltoListaTeclas = kFilasLista * (kAltoTeclaLista + tt::kHueco) - tt::kHueco;
// Under the list: the page keys; right of it, the form's own keys.
constexpr int32_t kTopPaginas =
    tt::kMargen + kAltoAvisoLista + tt::kHueco + kAltoListaTeclas + tt::kHueco;
constexpr int32_t kIzquierdaMandos = tt::kMargen + kAnchoListaTeclas + tt::kMargen;
constexpr int32_t kAnchoFormaLista = kIzquierdaMandos + kAnchoMandoLista + tt::kMargen;
// The height counts the title bar as well as the client area, unlike the positions of the
// controls.
constexpr int32_t kAltoFormaLista =
    kTopPaginas + tt::kAltoInferior + tt::kMargen + tt::kBarraTitulo;

// The frame shared by the choice forms: the notice, the list keys in two
// columns, the page keys under them.
void DisenaLista(platform::Form& f, platform::Label& aviso,
                 platform::ControlArray<platform::CommandButton>& teclas,
                 platform::CommandButton& anterior, platform::CommandButton& siguiente) {
  f.Move(0, 0, kAnchoFormaLista, kAltoFormaLista);
  f.SetBackColor(tt::kFondo);
  aviso.Move(tt::kMargen, tt::kMargen, kAnchoListaTeclas, kAltoAvisoLista);
  aviso.SetBackColor(tt::kFondo);
  aviso.SetForeColor(kRojoAviso);
  tt::Letra(aviso, 11);
  const int32_t top = tt::kMargen + kAltoAvisoLista + tt::kHueco;
  for (int16_t k = 0; k < PaginasLista::kPorPagina; ++k) {
    // Keys run left to right, then down: k = 5 gives column 5 % 2 = 1 and row 5 / 2 = 2, the right
    // key of the third row.
    teclas[k].Move(tt::kMargen + (k % kPorFilaLista) * (kAnchoTeclaLista + tt::kHueco),
                   top + (k / kPorFilaLista) * (kAltoTeclaLista + tt::kHueco), kAnchoTeclaLista,
                   kAltoTeclaLista);
    tt::Letra(teclas[k], 10);
  }
  anterior.Move(tt::kMargen, kTopPaginas, kAnchoTeclaLista, tt::kAltoInferior);
  anterior.SetCaption("<");
  siguiente.Move(tt::kMargen + kAnchoTeclaLista + tt::kHueco, kTopPaginas, kAnchoTeclaLista,
                 tt::kAltoInferior);
  siguiente.SetCaption(">");
  for (platform::CommandButton* t : {&anterior, &siguiente}) tt::Letra(*t, 14);
}

// The form's own key at row `fila` of the column right of the list.
void MandoLista(platform::CommandButton& tecla, int32_t fila, const char* texto) {
  // Row 0 lines up with the first list key, but the rows step by tt::kAltoInferior and not by the
  // list keys' height.
  tecla.Move(kIzquierdaMandos,
             tt::kMargen + kAltoAvisoLista + tt::kHueco + fila * (tt::kAltoInferior + tt::kHueco),
             kAnchoMandoLista, tt::kAltoInferior);
  tecla.SetCaption(texto);
  tt::Letra(tecla, 12);
}

// One parked order or ticket as its rows add up, in the order of numbers.
struct ResumenAparcado {
  // Rows added so far; 0 also marks a summary whose texts are still to be taken from its first
  // row.
  int32_t lineas = 0;
  // Sum of Precio over the rows, a null price counting as 0.
  double total = 0;
  std::string mesa;
  std::string operador;
  std::string hora;
  std::string pedido;
};

// Folds the rows into one entry per parked number. The map keeps the numbers ascending as
// integers, so 9 comes before 10. Three rows of number 4 priced 2.50, 1.00 and null become one
// entry with a total of 3.50 and three lines. `pedidos` selects whether the second line shows the
// order number or the table.
std::vector<EntradaLista> LeeResumenes(Programa& p, const char* sql, bool pedidos) {
  platform::Recordset rs = DE(p).Connection1().Execute(sql);
  std::map<int64_t, ResumenAparcado> resumenes;
  for (; !rs.Eof(); rs.MoveNext()) {
    // A row without a number belongs to no entry and would otherwise be read as a number.
    if (rs["Aparcado"].IsNull()) continue;
    ResumenAparcado& r = resumenes[static_cast<int64_t>(rs["Aparcado"].AsDouble())];
    // True just for the first row of a number, when the map has newly created its summary; table,
    // operator, order number and time come from that row.
    if (r.lineas++ == 0) {
      r.mesa = tt::Texto(rs["NMESA"]);
      r.operador = tt::Texto(rs["Operador"]);
      r.pedido = tt::Texto(rs["Npedido"]);
      const platform::Variant& hora = rs["Hora"];
      r.hora = hora.IsNull() ? "" : platform::FormatDate(hora.AsDateTime(), "hh:mm");
    }
    r.total += rs["Precio"].IsNull() ? 0 : rs["Precio"].AsDouble();
  }
  std::vector<EntradaLista> entradas;
  for (const auto& [numero, r] : resumenes) {
    std::string texto = "Nº " + std::to_string(numero) + "   " + FormatoImporte(r.total) + "\n" +
                        std::to_string(r.lineas) + (r.lineas == 1 ? " línea" : " líneas");
    // An order number that is empty or "0" means none was given, so it is not shown.
    if (pedidos && !r.pedido.empty() && r.pedido != "0") texto += "  Pedido " + r.pedido;
    if (!pedidos) texto += "  Mesa " + r.mesa;
    texto += "  " + r.hora;
    // The number as text is what the form hands back; the second text is only the key's caption.
    entradas.push_back({std::to_string(numero), texto});
  }
  return entradas;
}

}  // namespace

// Replaces the entries without painting, so Muestra must follow. Pointers obtained from DeTecla
// before this call are no longer valid.
void PaginasLista::Pon(std::vector<EntradaLista> entradas) {
  entradas_ = std::move(entradas);
  pagina_ = 0;
}

const EntradaLista* PaginasLista::DeTecla(int16_t k) const {
  // Counts from the start of the current page: with 8 keys a page, key 3 of page 2 is entry 2 * 8
  // + 3 = 19. Past the end the result is null, which callers must check.
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  return e < entradas_.size() ? &entradas_[e] : nullptr;
}

void PaginasLista::Muestra(int16_t pagina, const std::set<std::string>& marcados) {
  // The empty case is apart because size() - 1 would wrap round. Otherwise a full page adds no
  // blank one: with 8 keys a page, 8 entries give last page 0 and 9 give 1.
  const int16_t ultima =
      entradas_.empty() ? 0 : static_cast<int16_t>((entradas_.size() - 1) / kPorPagina);
  // The page is brought into range here, so the page keys can ask for one before or one after
  // without checking.
  pagina_ = pagina < 0 ? 0 : pagina > ultima ? ultima : pagina;
  for (int16_t k = 0; k < kPorPagina; ++k) {
    const EntradaLista* e = DeTecla(k);
    teclas_[k].SetVisible(e != nullptr);
    if (e == nullptr) continue;
    teclas_[k].SetCaption(e->Texto);
    // Marks are matched by value and not by key position, so they follow an entry when the page
    // changes.
    const bool marcada = marcados.count(e->Valor) > 0;
    teclas_[k].SetBackColor(marcada ? tt::kElegida : kTeclaOtra);
    teclas_[k].SetForeColor(marcada ? tt::kBlanco : 0);
  }
  anterior_.SetVisible(pagina_ > 0);
  siguiente_.SetVisible(pagina_ < ultima);
}

FrmSeleccionAparcado::FrmSeleccionAparcado(Programa& p)
    : platform::Form(p.Pantalla(), kSeleccionAparcado), p_(p) {
  SetCaption("Tickets aparcados");
  DisenaLista(*this, LblAviso, BtAparcado, CmdAnterior, CmdSiguiente);
  for (int16_t k = 0; k < PaginasLista::kPorPagina; ++k) {
    // `k` is captured by value, so each key keeps its own position; the entry behind it is looked
    // up at the click, on the page then shown.
    BtAparcado[k].Click = [this, k] { Elige(k); };
  }
  MandoLista(CmdSalir, 0, "Salir");
  CmdAnterior.Click = [this] { paginas_.Muestra(static_cast<int16_t>(paginas_.Pagina() - 1), {}); };
  CmdSiguiente.Click = [this] {
    paginas_.Muestra(static_cast<int16_t>(paginas_.Pagina() + 1), {});
  };
  CmdSalir.Click = [this] {
    p_.Nucleo().Cancelado = true;
    p_.Nucleo().ValorIntroducido.clear();
    Unload();
  };
}

void FrmSeleccionAparcado::Form_Load() {
  RedondeaFormulario(*this, 25);
  // The answer is a cancel until Elige says otherwise, so closing the window any other way chooses
  // nothing.
  p_.Nucleo().Cancelado = true;
  p_.Nucleo().ValorIntroducido.clear();
  LblAviso.SetCaption("Elija el ticket que desea recuperar");
  std::vector<EntradaLista> leidos;
  if (!ConRegistro(p_, std::string(kSeleccionAparcado) + " ", [&] {
        leidos = LeeResumenes(p_,
                              "SELECT Aparcado, Cantidad, Descripcion, Impreso, Norden, Precio, "
                              "Hora, NMESA, Npedido, Clientes, Operador FROM Aparcados ORDER BY "
                              "Aparcado",
                              false);
      })) {
    leidos.clear();
    LblAviso.SetCaption("No se pueden leer los tickets aparcados");
  }
  paginas_.Pon(std::move(leidos));
  paginas_.Muestra(0, {});
}

// A single touch both chooses and closes; nothing has to be confirmed.
void FrmSeleccionAparcado::Elige(int16_t k) {
  const EntradaLista* e = paginas_.DeTecla(k);
  if (e == nullptr) return;
  p_.Nucleo().ValorIntroducido = e->Valor;
  p_.Nucleo().Cancelado = false;
  Unload();
}

FrmSeleccionPedidoAparcado::FrmSeleccionPedidoAparcado(Programa& p)
    : platform::Form(p.Pantalla(), kSeleccionPedidoAparcado), p_(p) {
  SetCaption("Pedidos aparcados");
  DisenaLista(*this, LblAviso, BtPedido, CmdAnterior, CmdSiguiente);
  for (int16_t k = 0; k < PaginasLista::kPorPagina; ++k) {
    BtPedido[k].Click = [this, k] { Marca(k); };
  }
  MandoLista(CmdRecuperar, 0, "Recuperar");
  MandoLista(CmdImprimir, 1, "Imprimir");
  MandoLista(CmdCobrar, 2, "Cobrar marcados");
  MandoLista(CmdSalir, 3, "Salir");
  // The payment forms in a row under the form's keys.
  const int32_t ancho = (kAnchoMandoLista - tt::kHueco) / 2;
  for (int16_t k = 0; k < kFormasPago; ++k) {
    // Two columns starting at row 4, below the four keys placed above: k = 3 falls in column 1 of
    // the second row.
    BtFormaPago[k].Move(kIzquierdaMandos + (k % 2) * (ancho + tt::kHueco),
                        tt::kMargen + kAltoAvisoLista + tt::kHueco +
                            4 * (tt::kAltoInferior + tt::kHueco) +
                            (k / 2) * (tt::kAltoInferior / 2 + tt::kHueco),
                        ancho, tt::kAltoInferior / 2 + tt::kHueco);
    tt::Letra(BtFormaPago[k], 9);
    BtFormaPago[k].Click = [this, k] { EligeForma(k); };
  }
  CmdAnterior.Click = [this] {
    // The marks are passed along so that they stay visible when a page is left and shown again.
    paginas_.Muestra(static_cast<int16_t>(paginas_.Pagina() - 1), marcados_);
  };
  CmdSiguiente.Click = [this] {
    paginas_.Muestra(static_cast<int16_t>(paginas_.Pagina() + 1), marcados_);
  };
  CmdRecuperar.Click = [this] { DevuelveUno("DEVUELVEPEDIDO"); };
  CmdImprimir.Click = [this] { DevuelveUno("IMPRIMEPEDIDO"); };
  CmdCobrar.Click = [this] { Cobra(); };
  CmdSalir.Click = [this] {
    // With both texts empty, Command3_Click finds neither an action nor a choice and changes no
    // order.
    p_.Nucleo().ValorIntroducido.clear();
    p_.Nucleo().TextoMensaje.clear();
    Unload();
  };
}

void FrmSeleccionPedidoAparcado::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  n.ValorIntroducido.clear();
  n.TextoMensaje.clear();
  n.ParametroDialogo.clear();
  // Marks from an earlier showing could name orders that are no longer parked.
  marcados_.clear();
  formas_.clear();
  forma_.clear();
  LblAviso.SetCaption("Marque los pedidos");
  std::vector<EntradaLista> leidos;
  const std::string registro = std::string(kSeleccionPedidoAparcado) + " ";
  if (!ConRegistro(p_, registro, [&] {
        leidos = LeeResumenes(p_,
                              "SELECT Aparcado, Cantidad, Descripcion, Impreso, Norden, Precio, "
                              "Hora, NMESA, Npedido, Clientes, Operador FROM AparcadosPedidos "
                              "ORDER BY Aparcado",
                              true);
        platform::Recordset rs = DE(p_).Connection1().Execute(
            "SELECT Codigo, Descripcion FROM FormasPago ORDER BY Orden, Descripcion");
        // Stops at the number of payment keys the form has; further forms in the table are not
        // offered.
        for (; !rs.Eof() && formas_.size() < kFormasPago; rs.MoveNext()) {
          formas_.push_back({tt::Texto(rs["Codigo"]), tt::Texto(rs["Descripcion"])});
        }
      })) {
    // The orders may have been read before the payment forms failed, so both lists are emptied and
    // no half-filled form is offered.
    leidos.clear();
    formas_.clear();
    LblAviso.SetCaption("No se pueden leer los pedidos aparcados");
  }
  // The first form in the table's order is chosen from the start; with none, the payment form
  // handed back is empty.
  if (!formas_.empty()) forma_ = formas_.front().Valor;
  paginas_.Pon(std::move(leidos));
  paginas_.Muestra(0, marcados_);
  // With nothing parked the three action keys are hidden and Salir remains.
  const bool hay = !paginas_.Entradas().empty();
  for (platform::CommandButton* t : {&CmdRecuperar, &CmdImprimir, &CmdCobrar}) {
    t->SetVisible(hay);
  }
  MuestraFormas();
}

void FrmSeleccionPedidoAparcado::MuestraFormas() {
  for (int16_t k = 0; k < kFormasPago; ++k) {
    const bool hay = static_cast<size_t>(k) < formas_.size();
    // Payment keys need both a form of their own and at least one parked order to collect.
    BtFormaPago[k].SetVisible(hay && !paginas_.Entradas().empty());
    if (!hay) continue;
    const bool elegida = formas_[static_cast<size_t>(k)].Valor == forma_;
    BtFormaPago[k].SetCaption(formas_[static_cast<size_t>(k)].Texto);
    BtFormaPago[k].SetBackColor(elegida ? tt::kElegida : kTeclaOtra);
    BtFormaPago[k].SetForeColor(elegida ? tt::kBlanco : 0);
  }
}

void FrmSeleccionPedidoAparcado::Marca(int16_t k) {
  const EntradaLista* e = paginas_.DeTecla(k);
  if (e == nullptr) return;
  // A toggle: erase gives 0 when the value was not marked, and then it is inserted. The count in
  // the notice covers the marks on all pages.
  if (!marcados_.erase(e->Valor)) marcados_.insert(e->Valor);
  LblAviso.SetCaption(std::to_string(marcados_.size()) + " marcados");
  paginas_.Muestra(paginas_.Pagina(), marcados_);
}

void FrmSeleccionPedidoAparcado::EligeForma(int16_t k) {
  if (static_cast<size_t>(k) >= formas_.size()) return;
  // Replaces the earlier choice, so touching the chosen form again does not leave the collection
  // without one.
  forma_ = formas_[static_cast<size_t>(k)].Valor;
  MuestraFormas();
}

void FrmSeleccionPedidoAparcado::DevuelveUno(const char* accion) {
  // The caller takes the answer as one order number, so none or several marks keep the form open
  // with a notice.
  if (marcados_.size() != 1) {
    LblAviso.SetCaption("Marque un solo pedido");
    return;
  }
  p_.Nucleo().ValorIntroducido = *marcados_.begin();
  p_.Nucleo().TextoMensaje = accion;
  Unload();
}

void FrmSeleccionPedidoAparcado::Cobra() {
  std::string lista;
  // Walks the entries and not the set of marks, which sorts as text and would put "10" before "9".
  // Marks on 10 and 9 thus give "9,10", the numeric order in which they are collected.
  for (const EntradaLista& e : paginas_.Entradas()) {
    if (marcados_.count(e.Valor) == 0) continue;
    if (!lista.empty()) lista += ",";
    lista += e.Valor;
  }
  if (lista.empty()) {
    LblAviso.SetCaption("Marque los pedidos que desea cobrar");
    return;
  }
  p_.Nucleo().ValorIntroducido = lista;
  p_.Nucleo().TextoMensaje = kCobraPedidos;
  p_.Nucleo().ParametroDialogo = forma_;
  Unload();
}

// The flag fixes the dialog name, the title and the controls shown, and later decides how Elige
// and Acepta behave.
FrmSeleccionCliente::FrmSeleccionCliente(Programa& p, bool para_factura)
    : platform::Form(p.Pantalla(), para_factura ? kClienteFactura : kSeleccionCliente),
      p_(p),
      para_factura_(para_factura) {
  SetCaption(para_factura ? "Cliente de la factura" : "Cliente del pedido");
  DisenaLista(*this, LblAviso, BtCliente, CmdAnterior, CmdSiguiente);
  for (int16_t k = 0; k < PaginasLista::kPorPagina; ++k) {
    BtCliente[k].Click = [this, k] { Elige(k); };
  }
  // The search on the first row of the right column, the discount under it.
  const int32_t top = tt::kMargen + kAltoAvisoLista + tt::kHueco;
  TxtBuscar.Move(kIzquierdaMandos, top, kAnchoMandoLista, tt::kAltoInferior / 2);
  tt::Letra(TxtBuscar, 12);
  MandoLista(CmdBuscar, 1, "Buscar");
  // MandoLista has set the caption and font; this second Move replaces its position, to fit the
  // half-height key right under the search box.
  CmdBuscar.Move(kIzquierdaMandos, top + tt::kAltoInferior / 2 + tt::kHueco, kAnchoMandoLista,
                 tt::kAltoInferior / 2 + tt::kHueco);
  // The search key ends two gaps below a full key's height, so the third gap separates it from the
  // discount row.
  const int32_t top_descuento = top + tt::kAltoInferior + 3 * tt::kHueco;
  LblDescuento.Move(kIzquierdaMandos, top_descuento, kAnchoMandoLista / 2, tt::kAltoInferior / 2);
  LblDescuento.SetCaption("Dto. %");
  tt::Rotulo(LblDescuento, 12);
  TxtDescuento.Move(kIzquierdaMandos + kAnchoMandoLista / 2, top_descuento, kAnchoMandoLista / 2,
                    tt::kAltoInferior / 2);
  tt::Letra(TxtDescuento, 12);
  MandoLista(CmdAceptar, 2, "Aceptar");
  MandoLista(CmdCancelar, 3, "Cancelar");
  MandoLista(CmdTraer, 4, "Traer último pedido");
  tt::Letra(CmdTraer, 10);
  CmdTraer.Click = [this] { Traer(); };
  CmdAnterior.Click = [this] {
    paginas_.Muestra(static_cast<int16_t>(paginas_.Pagina() - 1), {elegido_});
  };
  CmdSiguiente.Click = [this] {
    paginas_.Muestra(static_cast<int16_t>(paginas_.Pagina() + 1), {elegido_});
  };
  CmdBuscar.Click = [this] { Busca(); };
  CmdAceptar.Click = [this] { Acepta(); };
  CmdCancelar.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
  // An invoice's customer brings no discount and no order.
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&LblDescuento, &TxtDescuento, &CmdTraer}) {
    // Hidden controls keep working as fields, but for an invoice Acepta returns before the
    // discount is used.
    c->SetVisible(!para_factura);
  }
}

void FrmSeleccionCliente::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  n.Cancelado = true;
  // For an invoice ParametroDialogo is left as the caller had it.
  if (!para_factura_) n.ParametroDialogo.clear();
  n.ValorIntroducido.clear();
  elegido_.clear();
  traer_.clear();
  TxtBuscar.SetText("");
  // Empty is no discount: what is typed is the whole percentage.
  TxtDescuento.SetText("");
  // With the box just emptied the pattern is "%%", so the first list is not narrowed by any text.
  Busca();
}

void FrmSeleccionCliente::Busca() {
  // A new search drops the choice, since the chosen customer may not be in the new list; Aceptar
  // stays off until a customer is touched.
  elegido_.clear();
  traer_.clear();
  sin_nif_.clear();
  MuestraTraer();
  CmdAceptar.SetEnabled(false);
  LblAviso.SetCaption("Elija el cliente");
  std::vector<EntradaLista> leidos;
  // Matches the text anywhere in the name, the code or the telephone: "ana" becomes "%ana%", bound
  // once for each column.
  const std::string patron = "%" + TxtBuscar.Text() + "%";
  if (!ConRegistro(p_, std::string(Name()) + " ", [&] {
        platform::Recordset rs = DE(p_).Connection1().Execute(
            "SELECT CodInterno, Nombre, Telefono, Dni FROM Clientes WHERE Nombre LIKE ? OR "
            "CodInterno LIKE ? OR Telefono LIKE ? ORDER BY Nombre, CodInterno",
            {platform::Variant(patron), platform::Variant(patron), platform::Variant(patron)});
        for (; !rs.Eof(); rs.MoveNext()) {
          const std::string codigo = tt::Texto(rs["CodInterno"]);
          // Trimmed, so a field holding just blanks counts as no NIF.
          const std::string nif = platform::Trim(tt::Texto(rs["Dni"]));
          if (nif.empty()) sin_nif_.insert(codigo);
          // An invoice's recipient is told apart by the NIF.
          const std::string segunda =
              para_factura_ ? (nif.empty() ? "Sin NIF" : "NIF " + nif) : tt::Texto(rs["Telefono"]);
          leidos.push_back({codigo, codigo + "  " + tt::Texto(rs["Nombre"]) + "\n" + segunda});
        }
      })) {
    // The rows are added one by one, so an error midway would otherwise show part of the customers
    // as if it were the whole list.
    sin_nif_.clear();
    leidos.clear();
    LblAviso.SetCaption("No se pueden leer los clientes");
  }
  paginas_.Pon(std::move(leidos));
  paginas_.Muestra(0, {});
}

void FrmSeleccionCliente::Elige(int16_t k) {
  const EntradaLista* e = paginas_.DeTecla(k);
  if (e == nullptr) return;
  // The earlier choice is dropped too, so that Aceptar cannot hand back a customer other than the
  // one just touched.
  if (para_factura_ && sin_nif_.count(e->Valor) != 0) {
    elegido_.clear();
    CmdAceptar.SetEnabled(false);
    LblAviso.SetCaption(kClienteSinNif);
    paginas_.Muestra(paginas_.Pagina(), {});
    return;
  }
  // The order to fetch belongs to the previous customer; touching the same customer again keeps
  // it.
  if (e->Valor != elegido_) traer_.clear();
  elegido_ = e->Valor;
  CmdAceptar.SetEnabled(true);
  LblAviso.SetCaption("");
  MuestraTraer();
  paginas_.Muestra(paginas_.Pagina(), {elegido_});
}

void FrmSeleccionCliente::Traer() {
  if (elegido_.empty()) return;
  // A second touch takes the request back without reading anything.
  if (!traer_.empty()) {
    traer_.clear();
    LblAviso.SetCaption("");
    MuestraTraer();
    return;
  }
  std::string documento;
  // Here only the document's name is looked up; its lines are read in Acepta. On an error or with
  // no order today, `traer_` stays empty and the customer remains chosen.
  if (!ConRegistro(p_, std::string(kSeleccionCliente) + " ",
                   [&] { documento = UltimoPedidoCliente(p_, elegido_); })) {
    LblAviso.SetCaption("No se pueden leer los pedidos del cliente");
    return;
  }
  if (documento.empty()) {
    LblAviso.SetCaption("El cliente no tiene pedidos hoy");
    return;
  }
  traer_ = documento;
  LblAviso.SetCaption("Se traen las líneas de " + documento);
  MuestraTraer();
}

// Repaints the key from the two fields, so it is called after either of them changes: enabled with
// a customer chosen, highlighted with an order to fetch.
void FrmSeleccionCliente::MuestraTraer() {
  CmdTraer.SetEnabled(!elegido_.empty());
  CmdTraer.SetBackColor(traer_.empty() ? kTeclaOtra : tt::kElegida);
  CmdTraer.SetForeColor(traer_.empty() ? 0 : tt::kBlanco);
}

void FrmSeleccionCliente::Acepta() {
  if (elegido_.empty()) return;
  SesionVenta& s = p_.Parte<SesionVenta>();
  const std::string dto = TxtDescuento.Text();
  EstadoNucleo& n = p_.Nucleo();
  // The invoice's customer goes back as a code in ValorIntroducido, and the session's customer and
  // discount are not touched.
  if (para_factura_) {
    n.ValorIntroducido = elegido_;
    n.Cancelado = false;
    Unload();
    return;
  }
  if (!traer_.empty()) {
    std::vector<LineaPedido> lineas;
    // Read before anything is written to the session, so a failure leaves the form open and the
    // sale unchanged.
    if (!ConRegistro(p_, std::string(kSeleccionCliente) + " ",
                     [&] { lineas = LineasUltimoPedido(p_, traer_); })) {
      LblAviso.SetCaption("No se pueden leer las líneas del pedido");
      return;
    }
    // Starts at 1, so the first line keeps its own Calificador1: of three lines, the second and
    // third are set. An empty or one-line list is left alone.
    for (size_t i = 1; i < lineas.size(); ++i) lineas[i].Calificador1 = 1;
    p_.Parte<DocumentoImpresion>().LineasImpresion = std::move(lineas);
    // PedidoCliente enters the lines left in LineasImpresion when it finds this option together
    // with a non-empty value.
    n.ParametroDialogo = kOpcionTraerDatos;
    n.ValorIntroducido = traer_;
  }
  s.ClienteElegido(elegido_);
  // An empty or non-numeric box is 0 percent; "10" is 10 percent.
  s.DescuentoDelCliente(platform::IsNumeric(dto) ? platform::CDbl(dto) : 0);
  // Cleared after the customer and discount are in the session, so an error before this point
  // still reads as a cancel.
  n.Cancelado = false;
  Unload();
}
