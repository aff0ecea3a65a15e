// The program that carries a test folder's precompiled header; it does nothing itself.
int main()
{
    return 0;
}
