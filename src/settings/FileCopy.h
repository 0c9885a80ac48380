#pragma once

#include <QByteArray>

#include <sys/types.h>

// The first half of an atomic replace: the new content as a whole file beside the old one,
// ready to be renamed over it.
namespace FileCopy {

// Writes data into a new file named path + ".XXXXXX", with mode, every write checked and the
// file flushed to the disk; copy receives its name. 0, or the errno of the call that failed, and
// then no copy is left behind.
int writeBeside(const QByteArray& path, const QByteArray& data, mode_t mode, QByteArray& copy);

} // namespace FileCopy
