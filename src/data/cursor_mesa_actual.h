#ifndef ZOV_DATA_CURSOR_MESA_ACTUAL_H_
#define ZOV_DATA_CURSOR_MESA_ACTUAL_H_

#include <cstddef>
#include <cstdint>

// Where a table's header (CabeceraMesa, and so SesionVenta for the current
// table) writes its next line and where the lines grid's cursor stands.
// Anyone reads them; only the operations below write them, one for each
// road that moves them.
class CursorMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  // The next line index (loaded lines + 1).
  int32_t SiguienteLinea() const { return siguiente_; }
  // The grid row of the cursor, SiguienteLinea - 1 after a table is made
  // current.
  int32_t LineaActualGrid() const { return actual_; }

  // --- Writing -----------------------------------------------------------
  // The table's load: the next line after the ones it read.
  void CargaSiguienteLinea(int32_t siguiente) { siguiente_ = siguiente; }
  // A table shown afresh: the cursor on its last line.
  void CursorTrasUltima() { actual_ = siguiente_ - 1; }
  // The main window's load: the cursor on the first row.
  void CursorAlCargarVentana() { actual_ = 1; }
  // The table's lines parked: the cursor on none.
  void CursorAparcado() { actual_ = 0; }
  // A line about to be written where no load set the next index: it goes
  // after the lines held, `entradas` being the size of LineasMesa (entry 0
  // included), at 1 at least.
  void SiguienteParaGrabar(size_t entradas) {
    if (siguiente_ < 1) siguiente_ = static_cast<int32_t>(entradas > 1 ? entradas : 1);
  }
  // A line written and shown: the cursor on it, the next one after it.
  void LineaGrabada() { actual_ = siguiente_++; }
  // The arrow keys: the cursor `paso` rows down (up when negative).
  void CursorMovido(int32_t paso) { actual_ += paso; }

 private:
  int32_t siguiente_ = 0;
  int32_t actual_ = 0;
};

#endif  // ZOV_DATA_CURSOR_MESA_ACTUAL_H_
