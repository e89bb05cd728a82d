#ifndef ZOV_MASTERDATA_FAMILIAS_ARTICULOS_H_
#define ZOV_MASTERDATA_FAMILIAS_ARTICULOS_H_

#include <string>

#include "masterdata/progreso_carga.h"

class Programa;

// The start-up load of the families and articles caches
// (masterdata/articulos_memoria.h and FamiliasTactil of core/familias.h).

// Loads, in this order: TablaFamilias from "sELECT * FROM maestrofamilia "
// (status "Cargando Familias", the bar counting the rows), FamiliasTactil
// (CargaFamiliasCaja), ArticulosEnMemoria from maestroarticulos ordered by
// codigofamilia and then descripciontactil when OrdenacionDtactil is on,
// descripcion otherwise ("Cargando Articulos", the bar counting the rows),
// and ArticulosOrdenCocina from the articles of type "I". Then the label
// shows " " and the bar gets back the Max and Value it had.
//
// A row with Null fields is loaded with the rules of its fields (the
// barcodes 2 to 6 "0", the picture "SINFOTO", the others the empty value of
// their type) and logged ("CargaFamiliasArticulos: familia|articulo
// <Codigo> con nulos en <columns>"); the load goes on. A failed query or a
// missing column raises to the loader: the cache being filled keeps the
// entries before the failing row, the later caches stay as they were, and
// the label and bar are not restored.
void CargaFamiliasArticulos(Programa& p, ProgresoCarga& progreso);

// Fills FamiliasTactil from maestrofamilia joined with familiacaja, by
// till, button order and touch text (status "Cargando Familias
// subfamilias"; the bar gets Max rows + 2 and Value 0 and does not move).
// A Null Padre gives "XX"; other Null fields take the empty value of their
// type (a Null Dibujo "SINFOTO") and the row is logged
// ("CargaFamiliasCaja: familia <Codigo> con nulos en <columns>"). Any
// other error leaves FamiliasTactil with the single empty entry 0,
// silently. Never raises.
void CargaFamiliasCaja(Programa& p, ProgresoCarga& progreso);

// The installation's picture folder, in the program folder: the only
// place the keys take their pictures from.
inline constexpr char kCarpetaImagenes[] = "imagenes";

// Whether the path names a file inside the picture folder once every link
// is followed.
bool EnCarpetaImagenes(Programa& p, const std::string& ruta);

// The path unchanged when its trimmed form is not empty and a file exists
// at it (ExisteFichero) inside the picture folder; "SINFOTO" otherwise and
// on any error, so a path from the database that leads elsewhere shows no
// picture.
std::string DameFotoValida(Programa& p, const std::string& ruta);

#endif  // ZOV_MASTERDATA_FAMILIAS_ARTICULOS_H_
