// The companion program that ends running copies of SNV; it does nothing yet.
int main()
{
    return 0;
}
