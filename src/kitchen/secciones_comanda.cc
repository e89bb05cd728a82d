/*
 * Files the lines of a slip into buckets of indexes, one for each course type, then moves the
 * filled buckets out in course order, so the printing order needs no sort. The sections keep
 * pointers into the caller's GruposPlato, which must therefore outlive the result and not be
 * resized meanwhile.
 */
#include "kitchen/secciones_comanda.h"

int32_t SeccionesComanda::Total() const {
  size_t total = SinCurso.size();
  for (const SeccionComanda& s : Cursos) total += s.Lineas.size();
  return static_cast<int32_t>(total);
}

SeccionesComanda ReparteSecciones(const GruposPlatoDatos& grupos,
                                  const std::vector<LineaPedido>& lineas,
                                  const std::function<bool(const LineaPedido&)>& lleva) {
  const std::vector<GrupoPlato>& cursos = grupos.GruposPlato;
  // One bucket per course type; a repeated code keeps its lines in the first.
  std::vector<std::vector<int32_t>> por_curso(cursos.size());
  SeccionesComanda secciones;
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (!lleva(lineas[i])) continue;
    const GrupoPlato* curso = BuscaGrupoPlato(grupos, lineas[i].Grupo);
    if (curso == nullptr) {
      secciones.SinCurso.push_back(static_cast<int32_t>(i));
    } else {
      // The pointer's distance from the vector's start is the bucket number, so BuscaGrupoPlato
      // has to return an element of this very vector.
      por_curso[static_cast<size_t>(curso - cursos.data())].push_back(static_cast<int32_t>(i));
    }
  }
  for (size_t c = 0; c < cursos.size(); ++c) {
    if (!por_curso[c].empty()) secciones.Cursos.push_back({&cursos[c], std::move(por_curso[c])});
  }
  return secciones;
}
