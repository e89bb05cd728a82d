#ifndef ZOV_DIALOGOS_PRESUPUESTOS_H_
#define ZOV_DIALOGOS_PRESUPUESTOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;

// The quotations with their customer's name, newest first, as the chooser
// lists them.
inline const ComandoAlmacenado kPresupuestosElegibles{
    "PresupuestosElegibles",
    "SELECT Presupuesto.npre, Presupuesto.Fecha, Presupuesto.Importe, Clientes.Nombre FROM "
    "Presupuesto LEFT JOIN Clientes ON Clientes.CodInterno = Presupuesto.dnicliente ORDER BY "
    "Presupuesto.Fecha DESC, Presupuesto.npre",
    1};
// One quotation's lines in line order, as the chooser shows them.
inline const ComandoAlmacenado kLineasPresupuestoElegido{
    "LineasPresupuestoElegido",
    "SELECT Cantidad, Producto, Precio FROM LineasPresupuesto WHERE npre = ? ORDER BY linea", 1};

// The quotation chooser of the options menu's "TRAERPRESUPUESTO" without a
// list (tables/trae_documentos.h, kSelectorPresupuestos). The load sets
// Cancelado on and empties the lines to bring (LineasImpresion) and the
// quotation's VAT (IvaDocumento 0), so a close by any other means than its
// keys brings nothing; it reads the quotations afresh, one touch key each
// (number, customer, date and amount), kPorPagina a page. A quotation's key
// selects it and lists its lines; "Traer" brings the selected one as the
// quotation road brings each of a list (TraePresupuesto: its lines marked
// to be brought in LineasImpresion, its VAT in IvaDocumento, its customer
// on the table, numbered as the customer's delivery note) and closes with
// Cancelado off; a quotation that cannot be brought keeps the chooser open
// with "No se puede traer el presupuesto <n>" on LblAviso. "Salir" closes
// with Cancelado on. A failed read is written to the daily log as
// "FrmPresupuestos " and the error's description and leaves only "Salir",
// with "No se pueden leer los presupuestos" on LblAviso.
class FrmPresupuestos final : public platform::Form {
 public:
  static constexpr int16_t kPorPagina = 8;
  static constexpr int32_t kColorElegido = 0x00C0FF;
  static constexpr int32_t kColorOtro = 0xE0E0E0;

  explicit FrmPresupuestos(Programa& p);

  struct Presupuesto {
    std::string Numero;
    std::string Cliente;
    std::string Fecha;
    std::string Importe;
  };
  const std::vector<Presupuesto>& Presupuestos() const { return presupuestos_; }
  // The selected quotation's number; "" for none.
  const std::string& Elegido() const { return elegido_; }

  platform::ControlArray<platform::CommandButton> BtPresupuesto{this, "BtPresupuesto", kPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  // The selected quotation's lines: quantity, product and amount.
  platform::ListBox LstLineas{this, "LstLineas"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdTraer{this, "CmdTraer"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  void Lee();
  void MuestraPagina(int16_t pagina);
  void Elige(int16_t k);
  void Trae();
  void Cancela();

  Programa& p_;
  std::vector<Presupuesto> presupuestos_;
  std::string elegido_;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_PRESUPUESTOS_H_
