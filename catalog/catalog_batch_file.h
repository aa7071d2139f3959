#ifndef Z88IE_CATALOG_CATALOG_BATCH_FILE_H_
#define Z88IE_CATALOG_CATALOG_BATCH_FILE_H_

/// Lists the files a batch file holds, with checksum and length.
int catalog_batch_file();

#endif  // Z88IE_CATALOG_CATALOG_BATCH_FILE_H_
