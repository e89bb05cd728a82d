#ifndef ZOV_DIALOGOS_OPCIONES_H_
#define ZOV_DIALOGOS_OPCIONES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "platform/forms.h"

class Programa;

// The open day's documents of a till, newest first, as the options pop-up
// offers them to be taken back into the table.
inline const ComandoAlmacenado kDocumentosParaTraer{
    "DocumentosParaTraer",
    "SELECT Documento, Mesa, Importe, Hora FROM VentasSinZeta WHERE Caja = ? ORDER BY Fecha "
    "DESC, Hora DESC, Documento DESC",
    1};
// One document's lines in line order.
inline const ComandoAlmacenado kLineasParaTraer{
    "LineasParaTraer",
    "SELECT codigoarticulo, DESCRIPCION, Cantidad, PUnitario, Numerico, CodigoFamilia, "
    "TipoArticulo, IvaArticulo FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea",
    1};

// The lines of an open day's document as they are brought back into a table,
// from 1 (code, description, quantity, unit price, amount, family, type,
// VAT, and the touch description of the article in memory, its description
// when the article is not there). Errors reach the caller.
std::vector<LineaPedido> LineasDocumentoParaTraer(Programa& p, const std::string& documento);

// The options pop-up of the sales screen (tables/menu_opciones.h names it
// and gives its exchange): the load keeps the table code it is given in
// TextoMensaje, which is the answer of a close by any way but its two
// working keys, so nothing is acted on then. "Mostrar Todas Las Familias"
// turns EstadoMenuOpciones::MostrarTodasFamilias over and answers
// "TODASFAMILIAS". "Traer ticket" lists this till's documents of the open
// day (VentasSinZeta, Caja the till's CajaDefecto) a page at a time;
// touching one puts its lines in LineasImpresion (from 1: code,
// description, quantity, unit price, amount, family, type, VAT, and the
// touch description of the article in memory, its description when the
// article is not there), its key in ParametroDialogo, and answers
// "TRAERDATOS". While the current table has a document number of its own
// the key refuses with kDocumentoEmitido on LblAviso and lists nothing. The
// keys of the options this program does not carry out (kSinAccion) are
// shown disabled. A failed read is written to the daily log as
// "frmopciones " and the error's description, with "No se pueden leer los
// documentos" on LblAviso; the answers stay as given.
class FrmOpciones final : public platform::Form {
 public:
  static constexpr char kDocumentoEmitido[] = "No se puede traer datos, Documento emitido";
  static constexpr int16_t kDocumentosPorPagina = 8;
  static constexpr int16_t kTeclasSinAccion = 6;
  static constexpr const char* kSinAccion[kTeclasSinAccion] = {
      "Presupuesto",      "Desactiva / Activa IVA",  "Reenviar Orden Cocina",
      "Imprimir contado", "Imprimir al Cerra Venta", "Cambio de tarifa"};

  explicit FrmOpciones(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::CommandButton CmdTodasFamilias{this, "CmdTodasFamilias"};
  platform::CommandButton CmdTraerTicket{this, "CmdTraerTicket"};
  // "REPITE ultimo documento": prints again the newest document this till
  // recorded (RepiteUltimoDocumento, which leaves the copy's audit row) and
  // says on LblAviso what happened; the pop-up stays open and its answer
  // stays as given.
  platform::CommandButton CmdRepite{this, "CmdRepite"};
  platform::ControlArray<platform::CommandButton> SinAccion{this, "SinAccion", kTeclasSinAccion};
  platform::CommandButton CmdSalir{this, "CmdSalir"};
  platform::Label LblAviso{this, "LblAviso"};
  // The documents' page, hidden until "Traer ticket" lists them.
  platform::Label LblDocumentos{this, "LblDocumentos"};
  platform::ControlArray<platform::CommandButton> Documentos{this, "Documentos",
                                                             kDocumentosPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};

  // One document as the list shows it.
  struct DocumentoLista {
    std::string Documento;
    std::string Mesa;
    double Importe = 0;
    std::string Hora;
  };
  const std::vector<DocumentoLista>& DocumentosLeidos() const { return documentos_; }

 protected:
  void Form_Load() override;

 private:
  void TodasFamilias();
  void TraerTicket();
  void RepiteUltimo();
  void LeeDocumentos();
  void MuestraPagina(int16_t pagina);
  void EligeDocumento(int16_t k);
  void Aviso(const std::string& texto);

  Programa& p_;
  std::vector<DocumentoLista> documentos_;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_OPCIONES_H_
