#ifndef ZOV_ORDENES_FILA_ORDEN_H_
#define ZOV_ORDENES_FILA_ORDEN_H_

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/database.h"
#include "platform/variant.h"

// One value of a print order's row by its column's rule: the value, or the
// reason it cannot be taken (a Null where one is needed, a text that is no
// number, a number out of its range). Taking a value that is not there
// raises platform::Error with that reason, so the order takes the error
// path with a description that names the column; it is never cast
// silently.
template <typename T>
class ValorOrden {
 public:
  ValorOrden() = default;
  ValorOrden(T valor) : valor_(std::move(valor)) {}  // NOLINT: a value is a valid read
  static ValorOrden Falta(int32_t numero, std::string motivo) {
    ValorOrden v;
    v.numero_ = numero;
    v.motivo_ = std::move(motivo);
    return v;
  }

  bool Hay() const { return valor_.has_value(); }
  const T& operator*() const;
  int32_t Numero() const { return numero_; }
  const std::string& Motivo() const { return motivo_; }

 private:
  std::optional<T> valor_;
  int32_t numero_ = 0;
  std::string motivo_;
};

// One row of OrdenesImpresion, read once with one rule per column. Other
// terminals write the queue, so every column is read for what it holds:
// whole numbers of any width (the range a column needs is checked when the
// order uses it), texts as stored.
struct FilaOrdenImpresion {
  // The order's number. A row whose nlinea is no whole number cannot be
  // marked, and the executor never takes it.
  int64_t nlinea = 0;
  // The table, in the 16 bits the tables' codes have.
  ValorOrden<int16_t> Nmesa;
  // The kind of order; a Tipo that is Null or no whole number is none of
  // the kinds, and the row waits as an unknown kind does.
  std::optional<int64_t> Tipo;
  ValorOrden<int64_t> Caja;
  // Null or empty: the table's waiter stays.
  std::string operador;
  // Null is "CON" for the two first payment forms.
  std::string Formapago;
  std::string FormaPago1Cobro;
  // Needed as they are stored: Null cannot be taken.
  ValorOrden<std::string> FormaPago2;
  ValorOrden<std::string> Tipodocumento;
  ValorOrden<std::string> Lineas;
  ValorOrden<std::string> Clientes;
  // The amounts of a close order's split over its two payment forms
  // (Importe1, iMPORTE2): a number, or a text of one written with a point;
  // Null is 0.
  ValorOrden<double> Importe1;
  ValorOrden<double> Importe2;
  // A room charge: the room (FormaPago1) and the guest's place (cliente),
  // both in 16 bits; the department (FormaPago2).
  ValorOrden<int16_t> Habitacion;
  ValorOrden<int16_t> cliente;
};

// The current row of a record set of OrdenesImpresion; a column the set
// lacks reads as Null (its rule then says what that gives). None when the
// nlinea is no whole number. Raises nothing.
std::optional<FilaOrdenImpresion> LeeFilaOrdenImpresion(const platform::Recordset& rs);

// A stored value as a whole number: an integer as it is, a number or a
// numeric text whose value is whole; none for Null, a fraction or
// anything else.
std::optional<int64_t> EnteroDeOrden(const platform::Variant& v);

#endif  // ZOV_ORDENES_FILA_ORDEN_H_
