#ifndef ZOV_MASTERDATA_PROGRESO_CARGA_H_
#define ZOV_MASTERDATA_PROGRESO_CARGA_H_

#include <cstdint>
#include <string>

// The start form's status label Label1 and progress bar Barra as the
// loaders that show their own progress see them; a start-up handler of the
// start form implements it over those controls.
class ProgresoCarga {
 public:
  virtual ~ProgresoCarga() = default;

  // Sets Label1's caption and repaints it at once.
  virtual void MuestraEstado(const std::string& texto) = 0;

  // The bar's Max and Value, whole numbers. Value is set only within 0 to
  // Max, and Max only at or above Value.
  virtual int32_t Max() const = 0;
  virtual void SetMax(int32_t valor) = 0;
  virtual int32_t Value() const = 0;
  virtual void SetValue(int32_t valor) = 0;
};

#endif  // ZOV_MASTERDATA_PROGRESO_CARGA_H_
