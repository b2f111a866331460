#pragma once

#include <QByteArray>
#include <functional>

// Work cut into numbered parts that several threads make at once and the calling thread takes
// in their order, a few parts ahead at most, so memory stays bounded whatever the count.
//
// startWorker(worker) runs once on each worker thread (0 to workerCount - 1) and gives that
// worker's maker of parts (its state, such as a connection of its own, lives in the function it
// returns); an empty function means the worker could not start. With no workers, one maker
// makes every part on the calling thread. take runs on the calling thread, part 0 first. The
// first false from a maker or from take stops the work: every part before it is taken and none
// after it, and the call returns false once every worker has ended.
using PartMaker = std::function<bool(int part, QByteArray &result)>;

bool MakePartsInOrder(int partCount, int workerCount, const std::function<PartMaker(int worker)> &startWorker,
                      const std::function<bool(int part, const QByteArray &result)> &take);
