#ifndef Z88IE_CATALOG_CATALOG_BATCH_FILE_H_
#define Z88IE_CATALOG_CATALOG_BATCH_FILE_H_

/// Asks for a batch file and lists the files it holds, one line each with
/// name, checksum and length, then the count and the totals, and waits for
/// a key. Failures show errors 103, 200 and 201. A name that begins with
/// Esc returns at once. Returns 0.
int catalog_batch_file();

#endif  // Z88IE_CATALOG_CATALOG_BATCH_FILE_H_
