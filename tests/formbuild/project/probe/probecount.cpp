// The form's neighbour in its unity batch.
int ProbeCount() { return 1; }
