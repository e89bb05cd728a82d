/*
 * Runs a pop-up of options and reports the one taken through TextoMensaje. Two of them close it
 * with an answer: switching the all-families flag, and bringing back a document, whose lines are
 * left in DocumentoImpresion. The second takes two steps: TraerTicket fills documentos_ and shows
 * its first page, then EligeDocumento reads the lines of the one touched. A refusal or a failed
 * read changes the notice and leaves the pop-up open with no answer set.
 */
#include "dialogos/opciones.h"

#include <string>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/articulos_memoria.h"
#include "platform/regional_dates.h"
#include "platform/variant.h"
#include "salesrules/documento_impresion.h"
#include "tables/menu_opciones.h"

namespace t = teclas_tactiles;

namespace {

constexpr char kRegistroOpciones[] = "frmopciones ";

constexpr int32_t kAvisoOpciones = 0x00FFFF;

constexpr int32_t kAnchoOp = 2400;
constexpr int32_t kAltoOp = 840;
constexpr int32_t kTopTeclasOp = t::kMargen + t::kAltoTitulo + t::kHueco;
// The options in two columns of five rows; the documents in two more
// columns of four rows, their page keys under them.
constexpr int32_t kFilasOp = 5;
// Past both option columns and their gaps, plus two more gaps that set the documents apart.
constexpr int32_t kLeftDocumentosOp = t::kMargen + 2 * (kAnchoOp + t::kHueco) + 2 * t::kHueco;
constexpr int32_t kTopInferiorOp = kTopTeclasOp + kFilasOp * (kAltoOp + t::kHueco);
constexpr int32_t kAnchoFormularioOp = kLeftDocumentosOp + 2 * kAnchoOp + t::kHueco + t::kMargen;
constexpr int32_t kAltoFormularioOp = kTopInferiorOp + kAltoOp + t::kMargen + t::kBarraTitulo;

// Left and top of the option key at row r and column c.
void ColocaOpcion(platform::CommandButton& tecla, int32_t fila, int32_t columna) {
  tecla.Move(t::kMargen + columna * (kAnchoOp + t::kHueco),
             kTopTeclasOp + fila * (kAltoOp + t::kHueco), kAnchoOp, kAltoOp);
  t::Letra(tecla, 11);
}

std::string TextoOpciones(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }
double NumeroOpciones(const platform::Variant& v) { return v.IsNull() ? 0 : v.AsDouble(); }

}  // namespace

// Returns the lines from index 1 on: element 0 is a blank LineaPedido, so a document of 2 lines
// gives a vector of 3, and one without lines gives a vector of 1, not an empty one.
std::vector<LineaPedido> LineasDocumentoParaTraer(Programa& p, const std::string& documento) {
  std::vector<LineaPedido> lineas(1);
  DataEnvironment1& de = DE(p);
  platform::Recordset& anterior = de.Rs(kLineasParaTraer.Nombre);
  // State 1 is an open recordset. A read that broke off before its Close can leave it open under
  // this name, so it is closed before the command runs again.
  if (anterior.State() == 1) anterior.Close();
  de.Ejecuta(kLineasParaTraer, {platform::Variant(documento)});
  platform::Recordset& rs = de.Rs(kLineasParaTraer.Nombre);
  for (; !rs.Eof(); rs.MoveNext()) {
    LineaPedido l;
    l.Codigo = TextoOpciones(rs["codigoarticulo"]);
    l.Descripcion = TextoOpciones(rs["DESCRIPCION"]);
    l.Cantidad = NumeroOpciones(rs["Cantidad"]);
    l.Punitario = NumeroOpciones(rs["PUnitario"]);
    // A line without a stored amount gets quantity by unit price, unrounded: 3 at 1.50 make 4.50.
    l.Precio = rs["Numerico"].IsNull() ? l.Cantidad * l.Punitario : NumeroOpciones(rs["Numerico"]);
    l.CodigoFamilia = TextoOpciones(rs["CodigoFamilia"]);
    l.TipoArticulo = TextoOpciones(rs["TipoArticulo"]);
    l.IvaArticulo = NumeroOpciones(rs["IvaArticulo"]);
    // The touch text comes from the article as it is now, not from the document; an article
    // without one shows the line's own description.
    const std::string tactil = DameRegistroArticulo(p, l.Codigo).DescripcionTactil;
    l.DescripcionTactil = tactil.empty() ? l.Descripcion : tactil;
    lineas.push_back(std::move(l));
  }
  rs.Close();
  return lineas;
}

FrmOpciones::FrmOpciones(Programa& p) : platform::Form(p.Pantalla(), "frmopciones"), p_(p) {
  t::Formulario(*this, kAnchoFormularioOp, kAltoFormularioOp, "Opciones");
  LblTitulo.Move(t::kMargen, t::kMargen, 2 * kAnchoOp + t::kHueco, t::kAltoTitulo);
  LblTitulo.SetCaption("Opciones");
  t::Rotulo(LblTitulo, 14);
  ColocaOpcion(CmdTodasFamilias, 0, 0);
  CmdTodasFamilias.SetCaption("Mostrar Todas Las Familias");
  ColocaOpcion(CmdTraerTicket, 0, 1);
  CmdTraerTicket.SetCaption("Traer ticket");
  ColocaOpcion(CmdRepite, kFilasOp - 1, 0);
  CmdRepite.SetCaption("REPITE ultimo documento");
  for (int16_t i = 0; i < kTeclasSinAccion; ++i) {
    // Fills rows 1 and down, two to a row: i = 0 goes to row 1, column 0, and i = 3 to row 2,
    // column 1. The last row belongs to CmdRepite and CmdSalir, so there is room for six.
    ColocaOpcion(SinAccion[i], 1 + i / 2, i % 2);
    SinAccion[i].SetCaption(kSinAccion[i]);
    SinAccion[i].SetEnabled(false);
  }
  ColocaOpcion(CmdSalir, kFilasOp - 1, 1);
  CmdSalir.SetCaption("Salir");
  LblAviso.Move(t::kMargen, kTopInferiorOp, kLeftDocumentosOp - t::kMargen - t::kHueco, kAltoOp);
  LblAviso.SetBackColor(t::kFondo);
  LblAviso.SetForeColor(kAvisoOpciones);
  t::Letra(LblAviso, 11);
  LblDocumentos.Move(kLeftDocumentosOp, t::kMargen, 2 * kAnchoOp + t::kHueco, t::kAltoTitulo);
  LblDocumentos.SetCaption("Documentos del día");
  t::Rotulo(LblDocumentos, 12);
  for (int16_t k = 0; k < kDocumentosPorPagina; ++k) {
    platform::CommandButton& tecla = Documentos[k];
    tecla.Move(kLeftDocumentosOp + (k % 2) * (kAnchoOp + t::kHueco),
               kTopTeclasOp + (k / 2) * (kAltoOp + t::kHueco), kAnchoOp, kAltoOp);
    t::Letra(tecla, 10);
    tecla.Click = [this, k] { EligeDocumento(k); };
  }
  // The fifth row of the documents' columns holds their page keys.
  const int32_t top_paginas = kTopTeclasOp + (kFilasOp - 1) * (kAltoOp + t::kHueco);
  CmdAnterior.Move(kLeftDocumentosOp, top_paginas, kAnchoOp, kAltoOp);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(kLeftDocumentosOp + kAnchoOp + t::kHueco, top_paginas, kAnchoOp, kAltoOp);
  CmdSiguiente.SetCaption(">");
  for (platform::CommandButton* tecla : {&CmdAnterior, &CmdSiguiente}) t::Letra(*tecla, 14);

  CmdTodasFamilias.Click = [this] { TodasFamilias(); };
  CmdTraerTicket.Click = [this] { TraerTicket(); };
  CmdRepite.Click = [this] { RepiteUltimo(); };
  // The page is worked out at the touch and not checked here: MuestraPagina hides the key that
  // would lead past either end.
  CmdAnterior.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ + 1)); };
  CmdSalir.Click = [this] { Unload(); };
}

void FrmOpciones::Form_Load() {
  RedondeaFormulario(*this, 25);
  // The table code the key hands over is also the answer that names no
  // option: whatever closes the pop-up without a choice leaves it.
  documentos_.clear();
  pagina_ = 0;
  Aviso("");
  // Starts without the list, as documents are read only when "Traer ticket" is touched. A negative
  // page does not touch pagina_, hence its own reset above.
  MuestraPagina(-1);
}

void FrmOpciones::TodasFamilias() {
  // A reference, so the switch changes the shared state itself and outlives the pop-up; a second
  // use turns it back.
  bool& todas = p_.Parte<EstadoMenuOpciones>().MostrarTodasFamilias;
  todas = !todas;
  p_.Nucleo().TextoMensaje = kOpcionTodasFamilias;
  Unload();
}

void FrmOpciones::TraerTicket() {
  const SesionVenta& s = p_.Parte<SesionVenta>();
  // One number filled among the three is enough to refuse. The list is hidden as well, since an
  // earlier touch may have left it on screen.
  if (!s.NumeroDocumentoMesa().empty() || !s.NumeroFacturaMesa().empty() ||
      !s.NumeroAlbaranMesa().empty()) {
    Aviso(kDocumentoEmitido);
    MuestraPagina(-1);
    return;
  }
  Aviso("");
  documentos_.clear();
  if (!ConRegistro(p_, kRegistroOpciones, [this] { LeeDocumentos(); })) {
    documentos_.clear();
    Aviso("No se pueden leer los documentos");
    MuestraPagina(-1);
    return;
  }
  // The page is shown all the same, with its heading and no keys.
  if (documentos_.empty()) Aviso("No hay documentos que traer");
  MuestraPagina(0);
}

// The text that comes back becomes the notice, and the pop-up stays open.
void FrmOpciones::RepiteUltimo() { Aviso(RepiteUltimoDocumento(p_, kRegistroOpciones)); }

void FrmOpciones::LeeDocumentos() {
  DataEnvironment1& de = DE(p_);
  platform::Recordset& anterior = de.Rs(kDocumentosParaTraer.Nombre);
  if (anterior.State() == 1) anterior.Close();
  // Lists the documents of the default till, the command's one parameter.
  de.Ejecuta(kDocumentosParaTraer, {platform::Variant(p_.Parte<AjustesPedidos>().CajaDefecto)});
  platform::Recordset& rs = de.Rs(kDocumentosParaTraer.Nombre);
  std::vector<DocumentoLista> documentos;
  for (; !rs.Eof(); rs.MoveNext()) {
    const platform::Variant& hora = rs["Hora"];
    documentos.push_back({TextoOpciones(rs["Documento"]), TextoOpciones(rs["Mesa"]),
                          NumeroOpciones(rs["Importe"]),
                          hora.IsNull() ? "" : platform::FormatDate(hora.AsDateTime(), "hh:mm")});
  }
  rs.Close();
  // Assigned after the whole read, so an error on the way does not leave part of a list in
  // documentos_.
  documentos_ = std::move(documentos);
}

// Hides all the document keys first and then shows those the page fills, so a short last page
// leaves no key of the page before. A negative page hides the whole list.
void FrmOpciones::MuestraPagina(int16_t pagina) {
  const bool lista = pagina >= 0;
  LblDocumentos.SetVisible(lista);
  for (int16_t k = 0; k < kDocumentosPorPagina; ++k) Documentos[k].SetVisible(false);
  CmdAnterior.SetVisible(false);
  CmdSiguiente.SetVisible(false);
  if (!lista) return;
  pagina_ = pagina;
  const size_t desde = static_cast<size_t>(pagina) * kDocumentosPorPagina;
  for (int16_t k = 0;
       k < kDocumentosPorPagina && desde + static_cast<size_t>(k) < documentos_.size(); ++k) {
    const DocumentoLista& d = documentos_[desde + static_cast<size_t>(k)];
    platform::CommandButton& tecla = Documentos[k];
    tecla.SetCaption(d.Documento + "\n" + d.Hora + "  Mesa " + d.Mesa + "  " +
                     FormatoImporte(d.Importe));
    tecla.SetVisible(true);
  }
  CmdAnterior.SetVisible(pagina > 0);
  // With 8 keys to a page and 16 documents, page 1 starts at 8 and 8 + 8 is not below 16, so no
  // next key leads to an empty page.
  CmdSiguiente.SetVisible(desde + kDocumentosPorPagina < documentos_.size());
}

void FrmOpciones::EligeDocumento(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kDocumentosPorPagina + static_cast<size_t>(k);
  // Keys without a document are hidden, and this test keeps the index within documentos_ in any
  // case.
  if (e >= documentos_.size()) return;
  const std::string clave = documentos_[e].Documento;
  std::vector<LineaPedido> lineas;
  // The lines are read into a local vector first. On failure the shared state keeps what it had
  // and the list stays up for another try.
  const bool leidas =
      ConRegistro(p_, kRegistroOpciones, [&] { lineas = LineasDocumentoParaTraer(p_, clave); });
  if (!leidas) {
    Aviso("No se pueden leer los documentos");
    return;
  }
  EstadoNucleo& n = p_.Nucleo();
  // Lines, document key and answer are all in place before Unload closes the pop-up.
  p_.Parte<DocumentoImpresion>().LineasImpresion = std::move(lineas);
  n.ParametroDialogo = clave;
  n.TextoMensaje = kOpcionTraerDatos;
  Unload();
}

// An empty text hides the label, so Aviso("") is how a notice is taken away.
void FrmOpciones::Aviso(const std::string& texto) {
  LblAviso.SetCaption(texto);
  LblAviso.SetVisible(!texto.empty());
}
