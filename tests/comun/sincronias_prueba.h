/*
 * Counts syncs by registering a copy of SQLite's default file layer in which xOpen is the only
 * method replaced. Each file opened through it gets a wrapper whose method table forwards every
 * call to the real file, and xSync adds to the count of that file's name on the way. The static
 * methods reach the counts through counter_, which is why only one object may live at a time.
 * Connections opened meanwhile must be closed before it ends, since SQLite goes on using vfs_
 * through them.
 */
#ifndef ZOV_TESTS_COMUN_SINCRONIAS_PRUEBA_H_
#define ZOV_TESTS_COMUN_SINCRONIAS_PRUEBA_H_

#include <sqlite3.h>

#include <map>
#include <string>

// SQLite's own files under a file layer that counts, per file name, the
// syncs that reach the disk, everything else done by the real layer. It
// is the default layer while it lives, so a connection opened meanwhile
// (by the real driver too) goes through it; one at a time.
class ContadorSincronias {
 public:
  ContadorSincronias() {
    // Looked up before registering: afterwards the default would be this layer itself, and its
    // calls would never end.
    real_ = sqlite3_vfs_find(nullptr);
    counter_ = this;
    vfs_ = *real_;
    vfs_.zName = "zov_sync_counter";
    // SQLite allocates this many bytes for each open file, so there must be room for the wrapper
    // and, right behind it, the real layer's own file.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~ContadorSincronias() {
    sqlite3_vfs_unregister(&vfs_);
    counter_ = nullptr;
  }
  ContadorSincronias(const ContadorSincronias&) = delete;
  ContadorSincronias& operator=(const ContadorSincronias&) = delete;

  // The syncs of the files whose names end with `suffix`.
  int Syncs(const std::string& suffix) const {
    int n = 0;
    for (const auto& [name, syncs] : syncs_) {
      // The size check keeps the subtraction from wrapping round. For "a.db-wal" and "-wal" the
      // comparison starts at 8 - 4 = 4; an empty suffix adds up every file.
      if (name.size() >= suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        n += syncs;
      }
    }
    return n;
  }

 private:
  struct File {
    // Must stay the first member, because SQLite's sqlite3_file pointer is cast to File.
    sqlite3_file base;
    const char* name;
    sqlite3_file* real;
  };

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    File* file = reinterpret_cast<File*>(f);
    file->name = name;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // The real method gets its own layer, not this one, as it may use that layer's private data.
    const int rc = counter_->real_->xOpen(counter_->real_, name, file->real, flags, out);
    // SQLite closes a file whose open failed only if pMethods is set, so a null from the real
    // layer is passed on.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    f->pMethods = nullptr;
    return rc;
  }
  static int Sync(sqlite3_file* f, int flags) {
    const char* name = reinterpret_cast<File*>(f)->name;
    // Counted before the real sync runs, so a failing one counts too. Temporary files without a
    // name are left out.
    if (counter_ && name) ++counter_->syncs_[name];
    return Real(f)->pMethods->xSync(Real(f), flags);
  }

  static const sqlite3_io_methods kMethods;
  static inline ContadorSincronias* counter_ = nullptr;

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  std::map<std::string, int> syncs_;
};

inline const sqlite3_io_methods ContadorSincronias::kMethods = {
    3,
    Close,
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return Real(f)->pMethods->xRead(Real(f), b, n, o);
    },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
    Sync,
    [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
    [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
    [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
    [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
    [](sqlite3_file* f, int op, void* a) {
      // The pager hands out its own file for the journal pointer: this one.
      return Real(f)->pMethods->xFileControl(Real(f), op, a);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
      return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m);
    },
    [](sqlite3_file* f, int o, int n, int fl) {
      return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return Real(f)->pMethods->xFetch(Real(f), o, n, p);
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) {
      return Real(f)->pMethods->xUnfetch(Real(f), o, p);
    },
};

#endif  // ZOV_TESTS_COMUN_SINCRONIAS_PRUEBA_H_
