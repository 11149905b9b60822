// Queues an empty call for context's thread without waiting for it.
void Owned() { QMetaObject::invokeMethod(context, [] {}, Qt::QueuedConnection); }
