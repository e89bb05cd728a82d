#ifndef ZOV_KEYBOARD_PAGINAS_FAMILIAS_H_
#define ZOV_KEYBOARD_PAGINAS_FAMILIAS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"

class Programa;

// The family keys' pages: the families of this till under one parent (with
// the back key below the top level), or every family of any till, built in
// memory at once and laid one page at a time on the 30 family keys of the
// sales screen; the way back up the family tree; the key styles.

// Every family that belongs to at least one till, by touch caption and
// then name.
inline const ComandoAlmacenado kFamiliasTodoTodo{
    "FamiliasTodoTodo",
    "SELECT * FROM MaestroFamilia WHERE (Codigo IN (SELECT codigo FROM familiacaja)) ORDER BY "
    "DTACTIL, DESCRIPCION",
    1};

// The code and picture marker of the back key of a sub-family level.
inline constexpr char kCodigoAtras[] = "PATRAS";
// The parent code of the top level.
inline constexpr char kFamiliaRaiz[] = "XX";

// One family key. An empty Descripcion marks an empty key position.
struct BotonFamilia {
  std::string Codigo;
  std::string Descripcion;
  // The key's caption.
  std::string DTactil;
  // Background and caption colours (0x00BBGGRR).
  int32_t Color = 0;
  int32_t ColorTexto = 0;
  // A picture inside the installation's picture folder, "SINFOTO", or
  // "PATRAS" on the back key.
  std::string Dibujo;
  // The parent's code; not filled for the list of every family.
  std::string Padre;
};

// What the key styles give a touch key that this platform's key has no
// property for: the visual effect (0 to 4) and the style flag.
struct EstiloTecla {
  int16_t Efecto = 0;
  bool Estilo = false;
};

// The family keys' state, p.Parte<PaginasFamilias>().
struct PaginasFamilias {
  explicit PaginasFamilias(Programa&) {}

  static constexpr int16_t kFilas = 6;
  static constexpr int16_t kColumnasPagina = 5;
  static constexpr int16_t kTeclasPagina = kFilas * kColumnasPagina;

  // The key list built last: rows 0 to 5, columns 0 to 6 x the page count.
  // Page p uses columns 5p to 5p + 4; key k of the keyboard shows element
  // (k div 5, 5p + k mod 5). Empty until a list is built.
  std::array<std::vector<BotonFamilia>, kFilas> BotonesFamilias;
  // The page shown, from 0, and the pages of the list.
  int16_t PaginaFamilias = 0;
  int16_t NumeroPaginasFamilias = 0;
  // The quick-products key is building its page.
  bool CargandoRapidos = false;
  // The styles of the family keys and of the article keys, by key index.
  std::array<EstiloTecla, kTeclasPagina> EstiloBtFamilia{};
  std::array<EstiloTecla, kTeclasPagina> EstiloBtArticulo{};

  // The element at (fila, columna); Error(kSubscriptOutOfRange) outside
  // the list.
  BotonFamilia& Elemento(int32_t fila, int32_t columna);
  // The record behind key `tecla` (0 to 29) on the page shown.
  BotonFamilia& DeTecla(int16_t tecla);
};

// The pages a list of `teclas` keys fills: 0 keys give 0, 30 give 1, 31
// give 2.
int16_t PaginasDeTeclas(size_t teclas);

// Whether the current table is the bar's: MesaActual is MesaDefecto and
// MesaDefectoBarra is on.
bool EsMesaBarra(Programa& p);

// Builds the pages of the families of till `caja` under `padre` from
// FamiliasTactil: the back key first below the top level ("XX"), then every
// family of that till and parent whose VerENBarra equals `barra` or whose
// invent is on, in FamiliasTactil's order. Sets NumeroPaginasFamilias and
// shows IMAGE2 when there is more than one page; with ImprimirGrupo on, a
// caption is cut before its first "#". Back on page 0. Shows nothing else.
// No trap: a colour that is no number raises Error(kTypeMismatch) and a
// list without keys Error(kSubscriptOutOfRange), both leaving the keys
// built before as they were.
void CargaPaginasFamilias(Programa& p, bool barra, int16_t caja, const std::string& padre);

// The top level: IMAGE1 and IMAGE2 hidden, PilaFamilias emptied (size 20)
// with "XX" on it, the pages of CajaFamilias (CajaDefecto when empty) built
// and the first one shown. Each step that fails puts its error on the
// message list (error 52 passed over silently) and the next one runs.
void MuestraPrimeraPaginaFamilias(Programa& p, bool barra);

// The sub-families of `familia`: IMAGE1 and IMAGE2 hidden, the code pushed
// on PilaFamilias, the pages of the families of CajaFamilias under it built
// and the first one shown. Failures as MuestraPrimeraPaginaFamilias: a full
// stack is reported and the sub-families are shown all the same.
void MuestraSubfamilias(Programa& p, const std::string& familia);

// Lays page PaginaFamilias onto the 30 family keys and their caption lines:
// an empty position hides both; a family without picture shows its caption
// on the key at full height; a picture key shows its picture, at the
// reduced height with its caption on the line under it when it has one;
// the back key shows "Anterior". No trap: a page outside the list raises
// Error(kSubscriptOutOfRange) at its first key.
void PintaPaginaFamilias(Programa& p);

// One level back up: the family below the top of PilaFamilias
// (FamiliaAnterior) and its sub-families, FpbFamilias showing its caption;
// the top level, FpbFamilias empty, when there is none. No trap.
void FamiliaAtras(Programa& p);

// Every family of any till (kFamiliasTodoTodo) on the keys, from its first
// page, without back key; PilaFamilias is left alone. A picture that is not
// in the picture folder is "SINFOTO". Each failing step (a field of a row
// included) puts its error on the message list and the next one runs; a
// query that fails is reported once and leaves the keys as they were.
void CargaTodasFamilias(Programa& p);

// The key styles of the local settings: effect, style flag, bold caption
// and caption size of the 30 family and the 30 article keys; the cash-sale
// key FpContado shown in its colours with BotonContado, otherwise hidden
// with the bill and print keys moved left into its place; the print key
// CmdF1 hidden with BotonImprimir off, the partial-collection key
// CmdParcial taking its place. No trap.
void AplicaEstiloTeclas(Programa& p);

// FamiliaDefecto's value that names the quick products instead of a family.
inline constexpr char kFamiliaDefectoRapidos[] = "R";
// The title's length from which the family title takes the smaller font.
inline constexpr int kLargoTituloFamilia = 34;

// The article page of the family FamiliaDefecto names, as a press of its
// key shows it: FpbFamilias its touch name (12 points above
// kLargoTituloFamilia characters, else 14), FamiliaSeleccionada its code,
// Frame4 shown with the family's first article page. False, with nothing
// changed, when the setting is empty, kFamiliaDefectoRapidos, or a family
// the families in memory do not hold. No trap.
bool MuestraFamiliaDefecto(Programa& p);

// The keyboard at the window's load, once the default table is current:
// the key styles (a failure logged as "AplicaEstiloTeclas" and its text),
// then the top level of the current table's families (its bar flag) and
// on the article keys the family FamiliaDefecto names
// (MuestraFamiliaDefecto, a failure logged as "MuestraFamiliaDefecto" and
// its text), or else the quick products of its place
// (MuestraArticulosRapidos, which the housekeeping timer keeps current
// from then on), unless no family is in memory (the start-up never loaded
// the master data), which leaves the keys hidden and says nothing.
void PreparaTeclado(Programa& p);

#endif  // ZOV_KEYBOARD_PAGINAS_FAMILIAS_H_
