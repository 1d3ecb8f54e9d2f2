// Linked with every object of one layer and the layers below it, and nothing else: the link fails if
// that layer calls anything of a layer above it.
int main()
{
    return 0;
}
