#ifndef ZOV_DATA_COMENSALES_MESA_ACTUAL_H_
#define ZOV_DATA_COMENSALES_MESA_ACTUAL_H_

#include <string>

// The number of diners of a table's header (CabeceraMesa, and so
// SesionVenta for the current table), as text; "0" when not known. Anyone
// reads it; only the operations below write it, one for each road that
// changes it.
class ComensalesMesaActual {
 public:
  const std::string& ComensalesMesa() const { return comensales_; }

  // The table's load: the diners of its row, "0" before it is read and
  // when it names none.
  void CargaComensales(const std::string& comensales) { comensales_ = comensales; }
  // The diners typed at the diners key.
  void ComensalesTecleados(const std::string& comensales) { comensales_ = comensales; }
  // The reprinted document's diners.
  void ComensalesDeDocumento(const std::string& comensales) { comensales_ = comensales; }
  // A sale's record: a table whose diners are empty has "0".
  void VentaSinComensalesVacios() {
    if (comensales_.empty()) comensales_ = "0";
  }

 private:
  std::string comensales_ = "0";
};

#endif  // ZOV_DATA_COMENSALES_MESA_ACTUAL_H_
