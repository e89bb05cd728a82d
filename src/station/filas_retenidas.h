#ifndef ZOV_STATION_FILAS_RETENIDAS_H_
#define ZOV_STATION_FILAS_RETENIDAS_H_

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/variant.h"

// A queue row (avisococina) as the station read it: its Id and the Estado
// it held then, the value as stored (Null, a number, or whatever text
// another station wrote), so that the row is marked only while it still
// holds that very value. A cancellation sets a printed row back to
// pending with another Estado, so it is another FilaAviso and prints
// again.
struct FilaAviso {
  int64_t Id = 0;
  platform::Variant Estado = 0;

  bool operator==(const FilaAviso&) const = default;
};
// In Id order; the Estados of one Id in an order of their own.
std::weak_ordering operator<=>(const FilaAviso& a, const FilaAviso& b);

// A slip a printer printed whose marking transaction failed: its rows,
// the printer (its position, place and installed printer's name) and the
// table whose send it counts, and the mark of the station whose claims it
// holds (empty without claims, reclamo_avisos.h). Its marking is tried again, whole, before
// any other slip prints.
struct ComandaSinMarcar {
  size_t Impresora = 0;
  std::string Lugar;
  std::string NombreImpresora;
  std::string NMesa;
  std::vector<FilaAviso> Filas;
  std::string Reclamo;
};

// Which printers hold which queue rows, from the moment a printer's batch
// takes a row until the row is marked printed in the queue. A row may be
// marked only when no printer holds it waiting; a printer that holds a row
// (waiting or printed) does not take it again while the row is unmarked,
// so a row read again by a later cycle prints nowhere twice.
//
// Printers are known by their position in ImpresorasLotes::Lista. Nothing
// here touches the database.
class FilasRetenidas {
 public:
  // The printer takes the row into its batch. False, and nothing changes,
  // when it holds that row already (waiting or printed).
  bool Retiene(size_t impresora, const FilaAviso& fila);
  // Whether the printer holds the row, waiting or printed.
  bool LaRetiene(size_t impresora, const FilaAviso& fila) const;
  // Whether some printer holds the row.
  bool AlgunaLaRetiene(const FilaAviso& fila) const;

  // The printer printed the row before it was read (in an earlier run):
  // it holds it printed, and does not take it again.
  void YaImpresa(size_t impresora, const FilaAviso& fila);
  // A held row no printer waits for is due to be marked (PorMarcar).
  void Cierra(const FilaAviso& fila);
  // Whether some printer holds the row waiting.
  bool Esperada(const FilaAviso& fila) const;

  // The printer printed the row. True when no printer holds it waiting any
  // more, so it is due to be marked (and is listed by PorMarcar until
  // Olvida). A row the printer does not hold waiting changes nothing and
  // gives false.
  bool Imprime(size_t impresora, const FilaAviso& fila);

  // The rows every holder has printed that are not marked yet, in row
  // order: those of the last Imprime calls and those whose marking failed.
  std::vector<FilaAviso> PorMarcar() const;
  // The row was marked in the queue (or is gone): forget it everywhere.
  void Olvida(const FilaAviso& fila);

  // The number of rows held.
  size_t Cuantas() const { return filas_.size(); }

  // The slips whose marking failed, in print order, until each is marked
  // (the printing step prints nothing while one is held, so there is one
  // at most).
  std::vector<ComandaSinMarcar> SinMarcar;

 private:
  // A set of printer positions: the first 64 as bits (a station has a
  // few printers, and every row held builds two of these), the rest in a
  // set.
  class Impresoras {
   public:
    bool Tiene(size_t i) const { return i < 64 ? (bits_ >> i) & 1 : resto_.count(i) != 0; }
    void Anade(size_t i);
    // True when it was there.
    bool Quita(size_t i);
    bool Vacia() const { return bits_ == 0 && resto_.empty(); }

   private:
    uint64_t bits_ = 0;
    std::set<size_t> resto_;
  };
  struct Retencion {
    Impresoras esperan;
    Impresoras imprimieron;
  };
  std::map<FilaAviso, Retencion> filas_;
  std::set<FilaAviso> por_marcar_;
};

#endif  // ZOV_STATION_FILAS_RETENIDAS_H_
