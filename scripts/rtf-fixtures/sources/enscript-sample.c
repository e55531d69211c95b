/* enscript highlights C: a comment with café and naïve */
#include <stdio.h>

int main(void) {
	printf("Grüß dich, {world}\n");
	return 0;
}
